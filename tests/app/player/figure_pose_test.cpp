#include "app/player/figure_pose.h"

#include <gtest/gtest.h>

#include "engine/scene/animator.h"
#include "engine/scene/animator_controller.h"

namespace app {
namespace {

using engine::AnimatorController;
using engine::AnimatorPose;

// Where the figure's landmarks are for a pose; parts are legs (left, right), torso, head, arms.
struct Landmarks {
  glm::vec3 leftFoot, rightFoot, head, leftHand, rightHand;
};

Landmarks Measure(const FigurePose& pose) {
  std::vector<FigurePart> parts;
  BuildFigure(pose, 1.0f, 1.0f, parts);
  EXPECT_EQ(parts.size(), 6u);
  auto end = [&](size_t i) { return glm::vec3(parts[i].local * glm::vec4(0, -1, 0, 1)); };
  return {end(0), end(1), glm::vec3(parts[3].local * glm::vec4(0, 0, 0, 1)), end(4), end(5)};
}

TEST(FigurePoseTest, ClipsPoseTheFigureAsTheyShould) {
  struct Case {
    const char* clip;
    float t;
    bool (*holds)(const Landmarks&);
    const char* what;
  } cases[] = {
      {"Idle0", 0.3f, [](const Landmarks& m) { return m.head.y > 1.6f && m.leftFoot.y < 0.05f; }, "stands"},
      {"Jog", 0.25f, [](const Landmarks& m) { return m.leftFoot.z > 0.2f && m.rightFoot.z < -0.2f; },
       "left foot forward"},
      {"Jog", 0.75f, [](const Landmarks& m) { return m.leftFoot.z < -0.2f && m.rightFoot.z > 0.2f; },
       "right foot forward half a cycle on"},
      {"Jog", 0.25f, [](const Landmarks& m) { return m.rightHand.z > 0.1f && m.leftHand.z < -0.1f; },
       "arms swing against the legs"},
      {"Die0", 1.0f, [](const Landmarks& m) { return m.head.y < 0.5f && m.head.z > 1.0f; }, "lies face down"},
      {"Die1", 1.0f, [](const Landmarks& m) { return m.head.y < 0.5f && m.head.z < -1.0f; },
       "lies on its back"},
      {"Die0", 0.0f, [](const Landmarks& m) { return m.head.y > 1.6f; }, "upright when the fall starts"},
      {"Cheer", 0.5f, [](const Landmarks& m) { return m.leftFoot.y > 0.3f && m.leftHand.y > m.head.y; },
       "jumps with the arms up"},
      {"GuardAim", 0.0f, [](const Landmarks& m) { return m.rightHand.z > 0.5f && m.leftHand.z < 0.2f; },
       "aims with the right arm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip << " at " << c.t << ": " << c.what);
    EXPECT_TRUE(c.holds(Measure(ClipPose(c.clip, c.t))));
  }
}

TEST(FigurePoseTest, GuardIdleVariationsDifferFromStandingAtEase) {
  const FigurePose atEase = ClipPose("GuardIdle0", 0.25f);
  EXPECT_EQ(ClipPose("GuardIdle", 0.25f).headYaw, atEase.headYaw) << "no digit: at ease";
  EXPECT_EQ(atEase.headYaw, 0.0f);
  EXPECT_GT(ClipPose("GuardIdle1", 0.25f).headYaw, 20.0f) << "looks around";
  EXPECT_GT(ClipPose("GuardIdle2", 0.25f).armSpread, atEase.armSpread + 20.0f) << "shakes the arms loose";
  EXPECT_TRUE(IsFigureClip("GuardIdle2"));
}

TEST(FigurePoseTest, SprintTakesLongerStridesThanJog) {
  EXPECT_GT(ClipPose("Sprint", 0.25f).hipSwing, ClipPose("Jog", 0.25f).hipSwing);
  EXPECT_TRUE(IsFigureClip("Die3"));
  EXPECT_FALSE(IsFigureClip("DollSing"));
}

TEST(FigurePoseTest, BlendWeighsClipsAtTheTimeOfTheStateThatPlaysThem) {
  std::string error;
  auto controller = AnimatorController::Parse(R"({"parameters": [{"name": "MoveSpeed", "type": "Float"}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "length": 2, "loop": true, "clip": "Idle0"},
                 {"name": "Run", "length": 1, "loop": true, "blend": {"parameter": "MoveSpeed",
                   "clips": [{"clip": "Jog", "threshold": 0}, {"clip": "Sprint", "threshold": 1}]}}]})",
                                              "test", &error);
  ASSERT_TRUE(controller) << error;
  AnimatorPose pose;
  pose.current.name = "Run";
  pose.current.normalizedTime = 3.25f;
  pose.clips = {{"Jog", 0.5f}, {"Sprint", 0.5f}};
  const float half = (ClipPose("Jog", 0.25f).hipSwing + ClipPose("Sprint", 0.25f).hipSwing) * 0.5f;
  EXPECT_NEAR(BlendPose(pose, controller.get()).hipSwing, half, 1e-3f);

  // Leaving Idle for Run: the run clip follows the next state's time, not Idle's.
  pose.current.name = "Idle";
  pose.current.normalizedTime = 0.75f;
  pose.next.name = "Run";
  pose.next.normalizedTime = 0.25f;
  pose.inTransition = true;
  pose.clips = {{"Idle0", 0.0f}, {"Jog", 1.0f}};
  EXPECT_NEAR(BlendPose(pose, controller.get()).hipSwing, ClipPose("Jog", 0.25f).hipSwing, 1e-3f);
  EXPECT_FLOAT_EQ(BlendPose(AnimatorPose{}, controller.get()).hipSwing, 0.0f) << "no clips: at ease";
}

}  // namespace
}  // namespace app
