/*
 * Checks a state behaviour that, on each entry into its animator state, writes a whole-numbered
 * variation into a float blend parameter. A controller parsed from inline JSON attaches the
 * behaviour to the Idle state, and the tests cause entries by playing Aim and then Idle, reading
 * the parameter back each time. The draws follow the engine's shared random generator, so seeding
 * it fixes the sequence. The last test skips the animator and creates the behaviour straight from
 * JSON to see how bad fields fall back.
 */
#include "game/animation/random_animation.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/animator.h"
#include "engine/scene/animator_controller.h"
#include "tests/support/world_test.h"

namespace {

// The clip thresholds 0, 1 and 2 are exactly the values that an animCount of 3 can draw, so each
// draw lands on one clip instead of between two. The behaviour's blendName has to repeat the
// parameter's name.
constexpr const char* kGuard = R"({
  "parameters": [{"name": "IdleBlend", "type": "Float", "default": 0}, {"name": "Shot", "type": "Trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "blend": {"parameter": "IdleBlend", "clips": [{"clip": "A", "threshold": 0},
                                                                  {"clip": "B", "threshold": 1},
                                                                  {"clip": "C", "threshold": 2}]},
     "behaviours": [{"type": "RandomAnimation", "blendName": "IdleBlend", "animCount": 3}]},
    {"name": "Aim"}
  ]
})";

class RandomAnimationTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { RandomAnimation::Register(); }
  engine::Animator& MakeAnimator(const char* json) {
    auto controller = engine::AnimatorController::Parse(json, "guard.json");
    // A fatal ASSERT needs a function returning void, so a failed parse is only recorded here and
    // the lines below still run.
    EXPECT_NE(controller, nullptr);
    auto* animator = world().CreateObject("Guard")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return *animator;
  }
  // The blend value after each of n entries into Idle.
  static std::vector<float> Entries(engine::Animator& animator, int n) {
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
      // Passing through Aim makes each Play of Idle an entry from another state.
      animator.Play("Aim");
      animator.Play("Idle");
      values.push_back(animator.GetFloat("IdleBlend"));
    }
    return values;
  }
};

TEST_F(RandomAnimationTest, EachEntryPicksAWholeVariationInRangeRepeatablyFromTheSeed) {
  engine::Animator& animator = MakeAnimator(kGuard);
  auto* behaviour = animator.GetBehaviour<RandomAnimation>();
  ASSERT_NE(behaviour, nullptr) << "made by its registered name";
  EXPECT_EQ(behaviour->blendName(), "IdleBlend");
  EXPECT_EQ(behaviour->animCount(), 3);
  engine::Random::InitState(11);
  const std::vector<float> first = Entries(animator, 300);
  std::set<float> seen(first.begin(), first.end());
  // If the draws are even, 300 of them all but rule out missing a value, so the set shows the full
  // range 0 to 2. A fraction or a 3 would add an element and fail.
  EXPECT_EQ(seen, (std::set<float>{0, 1, 2}));
  engine::Random::InitState(11);
  EXPECT_EQ(Entries(animator, 300), first);
}

TEST_F(RandomAnimationTest, LeavingTheStateChangesNothing) {
  engine::Animator& animator = MakeAnimator(kGuard);
  animator.Play("Idle");
  // 7 lies outside the drawable 0 to 2, so a draw made on leaving could not go unnoticed.
  animator.SetFloat("IdleBlend", 7.0f);
  animator.Play("Aim");
  EXPECT_EQ(animator.GetFloat("IdleBlend"), 7.0f);
}

TEST_F(RandomAnimationTest, AuthoredFieldsAreChecked) {
  struct Case {
    const char* name;
    const char* entry;
    int animCount;
    const char* error;  // a part of the logged error, or "" for none
  };
  // An absent animCount quietly becomes 4, while 0 or the text "4" also becomes 4 but logs the
  // field's name. Without a blendName the behaviour is still created, with an error.
  const Case cases[] = {
      {"defaults", R"({"type": "RandomAnimation", "blendName": "IdleBlend"})", 4, ""},
      {"no count of nothing", R"({"type": "RandomAnimation", "blendName": "IdleBlend", "animCount": 0})", 4,
       "animCount"},
      {"not a number", R"({"type": "RandomAnimation", "blendName": "IdleBlend", "animCount": "4"})", 4,
       "animCount"},
      {"no parameter", R"({"type": "RandomAnimation"})", 4, "blendName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    auto made = engine::StateMachineBehaviour::Create(RandomAnimation::kType, nlohmann::json::parse(c.entry));
    auto* behaviour = dynamic_cast<RandomAnimation*>(made.get());
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->animCount(), c.animCount);
    if (*c.error)
      EXPECT_TRUE(log().ContainsSubstring(c.error));
    else
      EXPECT_TRUE(log().entries.empty());
  }
}

}  // namespace
