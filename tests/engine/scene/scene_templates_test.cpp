/*
 * Loads particle effects and an animator controller from JSON written to a temporary resource
 * folder, then runs them in a test world. SetUp creates the folder, makes it the resource root and
 * registers the scene templates, so a test can write a file and load it by its name without the
 * extension. The tests cover a complete effect that destroys itself, bad values that are logged
 * and replaced, and a controller that changes state.
 */
#include "engine/scene/scene_templates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/animator.h"
#include "engine/scene/particle_system.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SceneTemplatesTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    root = fs::temp_directory_path() / ("scene_templates_" + std::to_string(getpid()));
    fs::create_directories(root / "Effects");
    Resources::SetRoot(root);
    RegisterSceneTemplates();
  }
  void TearDown() override { fs::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the whole text is on disk before
  // the next line loads it. It does not create folders, which is why SetUp makes Effects.
  void Write(const char* name, const char* text) { std::ofstream(root / name) << text; }

  fs::path root;
};

TEST_F(SceneTemplatesTest, AParticleEffectTemplateBuildsItsSystemsAndCleansUpAfterItself) {
  Write("Effects/Hit.json", R"({
    "template": "ParticleEffect", "name": "Hit",
    "particles": {"looping": false, "duration": 0.2, "startLifetime": [0.2, 0.4], "rateOverTime": 0,
                  "bursts": [{"time": 0, "count": 12}], "shape": "Sphere", "stopAction": "Destroy",
                  "startColor": "#FF0000", "material": {"shader": "Particles/Unlit", "color": "#FFFFFF80"}},
    "children": [{"name": "Sparks", "position": [0, 0.5, 0],
                  "particles": {"looping": false, "duration": 0.1, "startLifetime": 0.1, "rateOverTime": 0,
                                "bursts": [{"count": 3}], "maxParticles": 2}}]
  })");
  GameObject* parent = world().CreateObject("runner");
  GameObject* hit = Templates::Instantiate("Effects/Hit", parent);
  ASSERT_NE(hit, nullptr);
  // Tells later whether the object still exists, since hit dangles once the effect has destroyed
  // itself.
  Ref<GameObject> ref = hit;
  auto* main = hit->GetComponent<ParticleSystem>();
  auto* sparks = hit->GetChild(0)->GetComponent<ParticleSystem>();
  ASSERT_TRUE(main && sparks);
  EXPECT_EQ(main->startColor, Colors::red);
  // The last two hex digits are alpha: 80 is 128, so 128 / 255 gives about 0.502.
  EXPECT_FLOAT_EQ(main->material->color().a, 128.0f / 255.0f);
  EXPECT_EQ(hit->GetChild(0)->transform().localPosition(), Vector3(0, 0.5f, 0));
  // One step is enough because both bursts fire at the start; the one for Sparks gives no time and
  // still goes off here.
  Step();
  EXPECT_EQ(main->particleCount(), 12);
  EXPECT_EQ(sparks->particleCount(), 2) << "capped by maxParticles";
  // The main system emits for 0.2 s and its burst particles live at most 0.4 s, so one second
  // covers the whole effect.
  RunSeconds(1.0);
  EXPECT_FALSE(ref) << "the finished effect destroyed itself";
}

// Bad values are named with the file and keep the component's defaults; runaway counts are
// refused before anything is allocated for them.
TEST_F(SceneTemplatesTest, BadParticleSettingsAreNamedAndKeepTheirDefaults) {
  // Each value fails in its own way: an unknown name, a count above the limit, a negative
  // duration, and 1e300, which no float can hold. The burst count 2e9 would fit a 32-bit int, so
  // it takes a range check to refuse it.
  Write("Effects/Bad.json", R"({"template": "ParticleEffect", "particles": {"shape": "Donut",
    "maxParticles": 1000000000, "duration": -1, "startSize": [1, 1e300], "bursts": [{"count": 2e9}]}})");
  GameObject* fx = Templates::Instantiate("Effects/Bad");
  ASSERT_NE(fx, nullptr);
  // Comparing with a fresh component, not with literals, keeps the test valid when a default
  // changes.
  const ParticleSystem defaults;
  auto* p = fx->GetComponent<ParticleSystem>();
  EXPECT_EQ(p->shape, defaults.shape);
  EXPECT_EQ(p->maxParticles(), defaults.maxParticles());
  EXPECT_FLOAT_EQ(p->duration, defaults.duration);
  EXPECT_FLOAT_EQ(p->startSize.max, defaults.startSize.max);
  // The burst itself is kept with a count of 0, so a bad entry emits nothing and does not shift
  // the index of the others.
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_EQ(p->bursts[0].count, 0);
  for (const char* field : {"particles.shape", "particles.maxParticles", "particles.duration",
                            "particles.startSize[1]", "particles.bursts[0].count"}) {
    SCOPED_TRACE(field);
    // The path includes the array index, so the author of the file can find the exact value.
    EXPECT_TRUE(log().ContainsSubstring(std::string("Bad.json: field '") + field + "'"));
  }
  EXPECT_TRUE(log().ContainsSubstring("unknown value 'Donut'"));
}

TEST_F(SceneTemplatesTest, AnimatorControllersLoadByResourceName) {
  Write("Runner.json", R"({"parameters": [{"name": "Go", "type": "Trigger"}],
    "states": [{"name": "Idle"}, {"name": "Run"}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go"}]}]})");
  auto controller = AnimatorController::LoadResource("Runner");
  ASSERT_NE(controller, nullptr);
  auto* animator = world().CreateObject("a")->AddComponent<Animator>();
  animator->SetController(controller);
  // The controller names no start state, so reaching Run also shows that Idle, the first one
  // listed, was current. The trigger is only acted on by the following step.
  animator->SetTrigger("Go");
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Run"));
  EXPECT_EQ(AnimatorController::LoadResource("Missing"), nullptr);
  EXPECT_TRUE(log().ContainsSubstring("Missing"));
}

}  // namespace
}  // namespace engine
