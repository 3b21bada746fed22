/*
 * Checks figure poses, and the body built from them, by measuring geometry. ClipPose gives a pose
 * for a clip name and a time, BlendPose mixes several clips by weight, and BuildFigure turns a
 * pose into six parts, each with a matrix. The tests carry known points of the parts' own shapes
 * through those matrices, or compare single pose values, so they mostly set bounds and not exact
 * positions.
 */
#include "app/player/figure_pose.h"

#include <gtest/gtest.h>

#include <cmath>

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

// A limb's shape runs from y = 1 at its joint to y = -1 at its free end, so (0, -1, 0) gives the
// foot or hand; the head is measured at its centre. The indices rely on BuildFigure's part order.
Landmarks Measure(const FigurePose& pose) {
  std::vector<FigurePart> parts;
  BuildFigure(pose, 1.0f, 1.0f, parts);
  EXPECT_EQ(parts.size(), 6u);
  auto end = [&](size_t i) { return glm::vec3(parts[i].local * glm::vec4(0, -1, 0, 1)); };
  return {end(0), end(1), glm::vec3(parts[3].local * glm::vec4(0, 0, 0, 1)), end(4), end(5)};
}

// Height is y and ahead is +z: a fall on the face puts the head beyond z = 1, one on the back
// beyond z = -1.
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

// Distance from a point to a part drawn as the unit box its matrix scales and places.
float DistanceToBox(const glm::mat4& box, glm::vec3 point) {
  // Clamping in the box's own space, where it spans -0.5 to 0.5, finds the nearest point. For a
  // box scaled by 2 at the origin, the point (3, 0, 0) becomes 1.5, clamps to 0.5, maps back to 1
  // and is 2 away. A point inside gives about 0.
  const glm::vec3 local = glm::vec3(glm::inverse(box) * glm::vec4(point, 1.0f));
  const glm::vec3 nearest =
      glm::vec3(box * glm::vec4(glm::clamp(local, glm::vec3(-0.5f), glm::vec3(0.5f)), 1.0f));
  return glm::length(point - nearest);
}

TEST(FigurePoseTest, LimbsAndHeadStayJoinedToTheBodyInEveryPose) {
  std::vector<std::pair<std::string, FigurePose>> poses;
  for (const char* clip : {"Idle0", "Idle1", "Idle2", "Idle3", "Jog", "Sprint", "Die0", "Die1", "Die2",
                           "Die3", "Cheer", "GuardAim"})
    for (float t : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.75f, 1.0f})
      poses.emplace_back(std::string(clip) + " at " + std::to_string(t), ClipPose(clip, t));
  // Half way from a sprint into a fall, as the animator blends them.
  AnimatorPose blend;
  blend.current.normalizedTime = 0.3f;
  blend.clips = {{"Sprint", 0.5f}, {"Die2", 0.5f}};
  poses.emplace_back("sprint blending into a fall", BlendPose(blend, nullptr));
  for (const auto& [name, pose] : poses) {
    SCOPED_TRACE(name);
    // A joint placed to suit one body width could miss a narrower torso, so each pose is built at
    // three.
    for (float width : {0.8f, 1.0f, 1.2f}) {
      std::vector<FigurePart> parts;
      BuildFigure(pose, width, 1.0f, parts);
      ASSERT_EQ(parts.size(), 6u);
      const glm::mat4& torso = parts[2].local;
      for (size_t i : {0u, 1u, 4u, 5u}) {
        SCOPED_TRACE(i < 2 ? "leg" : "arm");
        const glm::mat4& limb = parts[i].local;
        // The capsule (height 2, radius 0.5) hinges at its top: its rounded end is hidden in the
        // body, and where its axis leaves the body it is most of its full width, so neither a
        // gap nor a thread of a joint shows.
        const glm::vec3 tip = glm::vec3(limb * glm::vec4(0, 1, 0, 1));
        EXPECT_LT(DistanceToBox(torso, tip), 1e-3f) << "the joint is inside the body";
        // The matrix's second column is one unit along the limb, and the shape is two units high.
        const float length = 2.0f * glm::length(glm::vec3(limb[1]));
        const float cap = length / 4.0f;  // the rounded end's height along the axis
        float leaves = length;
        // Walks down the axis from the joint in steps of 0.002 while y runs from 1 towards -1. The
        // 1e-4 below absorbs rounding for points inside the box.
        for (float along = 0.0f; along < length; along += 0.002f) {
          const glm::vec3 p = glm::vec3(limb * glm::vec4(0, 1.0f - 2.0f * along / length, 0, 1));
          if (DistanceToBox(torso, p) > 1e-4f) {
            leaves = along;
            break;
          }
        }
        // Within the cap the width follows a circle of radius cap. Leaving at a fifth of the cap,
        // 0.04 for a limb 0.8 long, gives sqrt(1 - 0.64) = 0.6, the least that passes; past the
        // cap the limb has its full width, 1.
        const float widthThere =
            leaves >= cap ? 1.0f : std::sqrt(1.0f - (cap - leaves) * (cap - leaves) / (cap * cap));
        EXPECT_GE(widthThere, 0.6f) << "leaves the body " << leaves << " from its joint";
      }
      const glm::vec3 head = glm::vec3(parts[3].local * glm::vec4(0, 0, 0, 1));
      // The first column is the head's width, so half its length is the radius; a centre nearer to
      // the torso than that means the two overlap.
      const float headRadius = 0.5f * glm::length(glm::vec3(parts[3].local[0]));
      EXPECT_LT(DistanceToBox(torso, head), headRadius) << "the head sits on the shoulders";
    }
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
  // Both are taken at 0.25, where the jog has its left foot ahead, so the swings are compared at
  // the same point of the cycle.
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
  // A looping state's time keeps counting, so 3.25 is a quarter of the way through the fourth
  // cycle and must pose like 0.25.
  pose.current.normalizedTime = 3.25f;
  pose.clips = {{"Jog", 0.5f}, {"Sprint", 0.5f}};
  const float half = (ClipPose("Jog", 0.25f).hipSwing + ClipPose("Sprint", 0.25f).hipSwing) * 0.5f;
  EXPECT_NEAR(BlendPose(pose, controller.get()).hipSwing, half, 1e-3f);

  // Leaving Idle for Run: the run clip follows the next state's time, not Idle's.
  pose.current.name = "Idle";
  // Jog at 0.75 has the legs the other way round from 0.25, so using Idle's time for the run clip
  // would give a clearly different swing.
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
