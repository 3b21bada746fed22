/*
 * Computes figure poses from clip names and times, with no stored animation data, and turns a pose
 * into placed primitives. BlendPose asks ClipPose for each weighted clip and sums the results
 * field by field; BuildFigure then chains matrices from the root through hips and chest to the
 * limbs. Angles are in degrees, and clip time counts loops, 1 being one full pass.
 */
#include "app/player/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/animator.h"
#include "engine/scene/animator_controller.h"

namespace app {
namespace {

using engine::AnimatorController;
using engine::AnimatorPose;
using engine::AnimatorState;
using engine::BlendClip;
using engine::ClipWeight;
using engine::PrimitiveType;

constexpr float kTau = 6.2831853f;

// Rounding down makes negative times wrap as well: -0.25 gives 0.75.
float Fraction(float t) { return t - std::floor(t); }
// Eases in and out with no slope at either end: 0.25 gives about 0.16 and 0.5 gives 0.5.
float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}
// The digit a clip name ends in (Idle2 -> 2), or 0.
int Variant(std::string_view clip) {
  return !clip.empty() && clip.back() >= '0' && clip.back() <= '9' ? clip.back() - '0' : 0;
}
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// At t = 0.25 the legs are at full stride and the lift is zero; at 0 and 0.5 they pass each other
// and the body is at its highest. A jog's stride of 32 swings the arms by 28.8.
FigurePose Run(float t, float stride, float lean, float bounce) {
  FigurePose p;
  const float s = std::sin(t * kTau);
  p.hipSwing = stride * s;
  p.armSwing = stride * 0.9f * s;
  p.armSpread = 12.0f;
  p.lean = lean;
  p.lift = bounce * std::abs(std::cos(t * kTau));  // two footfalls per cycle
  return p;
}

FigurePose Idle(float t, int variant) {
  FigurePose p;
  const float breathe = std::sin(t * kTau);
  p.lift = 0.01f * breathe;
  switch (variant % 4) {
    case 1: p.headYaw = 35.0f * breathe; break;           // looks around
    case 2: p.armSpread = 30.0f + 8.0f * breathe; break;  // shakes the arms loose
    case 3: p.lean = 6.0f + 4.0f * breathe; break;        // catches its breath
    default: p.armSwing = 4.0f * breathe; break;
  }
  return p;
}

FigurePose Die(float t, int variant) {
  FigurePose p;
  // The fall is complete at t = 0.45. Halfway there, at 0.225, down is 0.5 and the body is tilted
  // by 44 degrees.
  const float down = Smooth(std::min(t, 1.0f) / 0.45f);  // falls in the first half, then lies still
  // Even and odd variants fall opposite ways, and from 2 up they also roll to the other side, so 0
  // to 3 give four different falls.
  p.fall = (variant % 2 == 0 ? 88.0f : -88.0f) * down;
  p.fallSide = (variant >= 2 ? 20.0f : -10.0f) * down;
  p.armSpread = 8.0f + 60.0f * down;
  p.hipSwing = 15.0f * down;
  return p;
}

FigurePose Cheer(float t) {
  FigurePose p;
  // Wrapping the time keeps the half sine at or above zero; without it every second loop would
  // sink the figure below the ground.
  const float s = std::sin(Fraction(t) * kTau * 0.5f);  // one hop per loop
  p.lift = 0.45f * s;
  p.armSpread = 150.0f + 20.0f * std::sin(t * kTau * 2.0f);
  p.hipSwing = 10.0f * s;
  return p;
}

// Works on its own copy of a. A field added to FigurePose needs a line here too, or it drops out
// of every blended pose.
FigurePose Add(FigurePose a, const FigurePose& b, float w) {
  a.hipSwing += b.hipSwing * w;
  a.armSwing += b.armSwing * w;
  a.armSpread += b.armSpread * w;
  a.rightArmRaise += b.rightArmRaise * w;
  a.lean += b.lean * w;
  a.headYaw += b.headYaw * w;
  a.lift += b.lift * w;
  a.fall += b.fall * w;
  a.fallSide += b.fallSide * w;
  return a;
}

// The first state with the name decides, whether by its single clip or by its blend list.
bool StateHolds(const AnimatorController& controller, std::string_view state, std::string_view clip) {
  for (const AnimatorState& s : controller.states) {
    if (s.name != state) continue;
    if (s.clip == clip) return true;
    return std::any_of(s.blend.begin(), s.blend.end(), [&](const BlendClip& b) { return b.clip == clip; });
  }
  return false;
}

// Multiplies on the right, so the turn happens about the origin of the space m has already
// reached.
glm::mat4 Rotate(const glm::mat4& m, float degrees, glm::vec3 axis) {
  return glm::rotate(m, glm::radians(degrees), axis);
}

// A limb hanging down from its joint: the capsule (height 2) scaled to length and thickness.
glm::mat4 Limb(const glm::mat4& joint, float length, float thickness) {
  // The capsule is centred on its origin, so it moves down by half its length to start at the
  // joint. An arm of 0.76 gets a y scale of 0.38, which makes the height of 2 come out at 0.76.
  return glm::scale(glm::translate(joint, {0.0f, -length * 0.5f, 0.0f}),
                    {thickness, length * 0.5f, thickness});
}

}  // namespace

bool IsFigureClip(std::string_view clip) {
  for (std::string_view known : {"Idle", "Jog", "Sprint", "Die", "Cheer", "GuardIdle", "GuardAim"})
    if (StartsWith(clip, known)) return true;
  return false;
}

FigurePose ClipPose(std::string_view clip, float t) {
  if (clip == "Jog") return Run(Fraction(t), 32.0f, 8.0f, 0.05f);
  if (clip == "Sprint") return Run(Fraction(t), 52.0f, 16.0f, 0.09f);
  if (clip == "Cheer") return Cheer(t);
  if (clip == "GuardAim") {
    FigurePose p = Idle(t, 0);
    p.rightArmRaise = 90.0f;
    return p;
  }
  // Die gets the time unwrapped: wrapped, a body would stand up and fall again with every loop.
  if (StartsWith(clip, "Die")) return Die(t, Variant(clip));
  if (StartsWith(clip, "Idle")) return Idle(Fraction(t), Variant(clip));
  // The guards' idle variations: at ease, looking around, shaking the arms loose.
  if (StartsWith(clip, "GuardIdle")) return Idle(Fraction(t), Variant(clip) % 3);
  return Idle(Fraction(t), 0);  // anything unknown stands at ease
}

FigurePose BlendPose(const AnimatorPose& pose, const AnimatorController* controller) {
  // Starts from explicit zeros instead of the default pose, so the sum holds nothing but the
  // clips' shares.
  FigurePose blended{0, 0, 0, 0, 0, 0, 0, 0, 0};
  float total = 0.0f;
  for (const ClipWeight& c : pose.clips) {
    if (c.weight <= 0.0f) continue;
    // A clip runs on the next state's clock only if that state alone holds it; one shared by both
    // keeps the current time and does not jump.
    const bool next = pose.inTransition && controller && StateHolds(*controller, pose.next.name, c.clip) &&
                      !StateHolds(*controller, pose.current.name, c.clip);
    blended = Add(blended, ClipPose(c.clip, next ? pose.next.normalizedTime : pose.current.normalizedTime),
                  c.weight);
    total += c.weight;
  }
  // The total only tells whether any clip counted. The sum is not divided by it, so weights should
  // add up to 1: a quarter Jog and three quarters Sprint lean 0.25 * 8 + 0.75 * 16 = 14 degrees.
  return total > 0.0f ? blended : FigurePose{};
}

// The order of the parts is relied on elsewhere: two legs, then the torso at index 2, then the
// head and the arms. Changing it would tie the hit points to another part.
void BuildFigure(const FigurePose& pose, float width, float height, std::vector<FigurePart>& out) {
  out.clear();
  const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // Scaling first lets every later measure, the lift included, be written for a figure of height
  // 1.
  glm::mat4 root = glm::scale(glm::mat4(1.0f), glm::vec3(height));
  root = glm::translate(root, {0.0f, pose.lift, 0.0f});
  // A figure falling backward pivots on its heels, forward on its toes.
  const float pivot = pose.fall >= 0.0f ? 0.12f : -0.12f;
  // Moves the pivot to the origin, turns, and moves back, so the figure tips over its feet and not
  // about a point between them.
  root = glm::translate(root, {0.0f, 0.0f, pivot});
  root = Rotate(Rotate(root, pose.fall, x), -pose.fallSide, z);
  root = glm::translate(root, {0.0f, 0.0f, -pivot});
  const float limb = 0.15f * width;
  const glm::mat4 hips = glm::translate(root, {0.0f, 0.9f, 0.0f});
  // Every joint lies inside the torso, so a limb stays joined to it however it swings: the
  // capsule's rounded end is hidden in the body and it leaves the body at full width.
  constexpr float kHipInset = 0.2f;
  for (float side : {-1.0f, 1.0f}) {  // left, right
    const glm::mat4 hip =
        Rotate(glm::translate(hips, {0.11f * side, kHipInset, 0.0f}), side * pose.hipSwing, x);
    // The joint sits at 0.9 + 0.2 = 1.1 and the leg is just as long, so a straight leg ends at
    // ground level.
    out.push_back({PrimitiveType::Capsule, Limb(hip, 0.9f + kHipInset, limb * 1.1f)});
  }
  // The lean starts at the hips, so it carries torso, head and arms along and leaves the legs
  // alone.
  const glm::mat4 chest = Rotate(hips, pose.lean, x);
  out.push_back({PrimitiveType::Box, glm::scale(glm::translate(chest, {0.0f, 0.32f, 0.0f}),
                                                {0.42f * width, 0.62f, 0.24f * width})});
  out.push_back(
      {PrimitiveType::Sphere,
       glm::scale(Rotate(glm::translate(chest, {0.0f, 0.76f, 0.0f}), pose.headYaw, y), glm::vec3(0.3f))});
  for (float side : {-1.0f, 1.0f}) {
    glm::mat4 shoulder = glm::translate(chest, {0.15f * width * side, 0.5f, 0.0f});
    // With both swings at 20, the left leg turns by -20 and the left arm by +20.
    float forward = -side * pose.armSwing;  // arms swing against the legs
    // A raise of 90 turns the hanging right arm level, pointing along +z.
    if (side > 0) forward -= pose.rightArmRaise;
    // Multiplying by side turns each arm outward, away from the body, for a positive spread.
    shoulder = Rotate(Rotate(shoulder, forward, x), side * pose.armSpread, z);
    out.push_back({PrimitiveType::Capsule, Limb(shoulder, 0.76f, limb * 0.85f)});
  }
}

}  // namespace app
