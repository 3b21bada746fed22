// The ambient animation the game ships: flags waving at the finish, the guards swaying and
// varying their idles, the doll breathing, the menu's title bobbing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/math/quaternion.h"
#include "engine/scene/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/animation/auto_animation.h"
#include "game/animation/random_animation.h"
#include "game/scene/game_templates.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "tests/minigames/redlight/race_fixture.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_test.h"

namespace {

using engine::GameObject;
using MiniGames::RedLight::Scripts::RedLightLevelController;

// Starts inside out, so the first Add sets both ends; before that span() is negative.
struct Range {
  float lo = 1e9f, hi = -1e9f;
  void Add(float v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  float span() const { return hi - lo; }
};

// Builds the shipped templates from the assets directory, with a FakeShell in place of the real
// one. The shell is a member, so a level that uses it has to be destroyed before the fixture goes.
class AuthoredAmbientTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(engine::testing::AssetsDir());
    Game::RegisterGameTemplates();
    MiniGames::RedLight::Scripts::RaceShell::Install(&shell);  // the race without the whole shell
  }
  void TearDown() override {
    if (level) engine::DestroyImmediate(level);  // while its shell is still there
    MiniGames::RedLight::Scripts::RaceShell::Install(nullptr);
  }

  MiniGames::RedLight::Scripts::testing::FakeShell shell;
  // A test that builds a level stores it here for TearDown; null means there is nothing to
  // destroy.
  GameObject* level = nullptr;
  // Samples f every frame for seconds.
  template <class F>
  void Sample(double seconds, F&& f) {
    // Fixed steps of 1/30 s: 4 seconds give 120 samples. f runs after the step, so it sees the
    // pose that frame left.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      Step(1.0 / 30.0);
      f();
    }
  }
};

// The structure is checked first, by object name and component, and then the motion: an animation
// that is present but has flat curves passes the first half and fails the second.
TEST_F(AuthoredAmbientTest, TheShippedLevelWavesItsFlagsSwaysItsGuardsAndLetsTheDollBreathe) {
  // Stored in level before the first ASSERT, which returns from the test at once when it fails, so
  // that TearDown still destroys the tree.
  GameObject* root = level = engine::Templates::Instantiate("Levels/RedLight01");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
  auto* race = root->GetComponent<RedLightLevelController>();
  ASSERT_NE(race, nullptr);

  GameObject* finish = &race->finishController->gameObject();
  std::vector<GameObject*> tips;  // the last cloth segment of each flag
  for (const char* name : {"Flag1", "Flag2"}) {
    GameObject* flag = finish->Find(name);
    ASSERT_NE(flag, nullptr) << name;
    EXPECT_EQ(flag->GetComponentsInChildren<AutoAnimation>().size(), 4u) << "four waving segments";
    tips.push_back(flag->FindInChildren("Seg4"));
    ASSERT_NE(tips.back(), nullptr);
  }
  EXPECT_LT(finish->Find("Flag1")->transform().position().x, 0.0f);
  EXPECT_GT(finish->Find("Flag2")->transform().position().x, 0.0f);

  auto* guard = race->finishController->pinkMen.at(0)->animator.get();
  ASSERT_NE(guard, nullptr);
  EXPECT_NE(guard->GetBehaviour<RandomAnimation>(), nullptr) << "the guards' idle variation";
  GameObject* guardObject = &guard->gameObject();
  EXPECT_NE(guardObject->GetComponent<AutoAnimation>(), nullptr);
  GameObject* dress = race->dollController->gameObject().Find("Body");
  ASSERT_NE(dress, nullptr);

  Range tipYaw, guardYaw, dressWidth, headHeight;
  const GameObject* head = race->dollController->head.get();
  Sample(4.0, [&] {
    tipYaw.Add(tips[0]->transform().eulerAngles().y);
    guardYaw.Add(guardObject->transform().eulerAngles().y);
    dressWidth.Add(dress->transform().localScale().x);
    headHeight.Add(head->transform().position().y);
  });
  EXPECT_GT(tipYaw.span(), 30.0f) << "the flag's free end swings";
  // A sway of 6 degrees each way about 180. The samples can fall just beside the peaks, hence the
  // half degree of tolerance.
  EXPECT_NEAR(guardYaw.lo, 174.0f, 0.5f);
  EXPECT_NEAR(guardYaw.hi, 186.0f, 0.5f);
  // Dividing by the middle width makes the check independent of the authored size: 0.96 to 1.04 of
  // the middle is a span of 0.08.
  EXPECT_NEAR(dressWidth.span() / ((dressWidth.lo + dressWidth.hi) / 2), 0.08f, 0.005f)
      << "breathes 4 % each way";
  EXPECT_NEAR(headHeight.span(), 0.2f, 0.01f);
  // Counted again because the first count saw only what building the level logged, not the four
  // seconds of updates.
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(AuthoredAmbientTest, TheMenuTitleBobsWhileTheMenuShows) {
  GameObject* canvasObject = world().CreateObject("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  GameObject* menu = engine::Templates::Instantiate("UI/MenuPanel", canvasObject);
  ASSERT_NE(menu, nullptr);
  GameObject* title = menu->FindInChildren("Title");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(title->GetComponent<AutoAnimation>(), nullptr);
  Range y, size;
  // Read before the first step, so that y collects offsets from the rest position.
  const float startY = title->transform().position().y;
  Sample(3.0, [&] {
    y.Add(title->transform().position().y - startY);
    size.Add(title->transform().localScale().x);
  });
  // The bob is 14 canvas units each way, but position() is in world units, so the canvas scale
  // converts it: at a scale of 0.5 the ends would be -7 and 7.
  EXPECT_NEAR(y.lo, -14.0f * canvasObject->transform().lossyScale().y, 0.5f);
  EXPECT_NEAR(y.hi, 14.0f * canvasObject->transform().lossyScale().y, 0.5f);
  // The size swings by 2.5 % about 1. This is a local scale, so the canvas scale plays no part.
  EXPECT_NEAR(size.lo, 0.975f, 0.002f);
  EXPECT_NEAR(size.hi, 1.025f, 0.002f);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

}  // namespace
