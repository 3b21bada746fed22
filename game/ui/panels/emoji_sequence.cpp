/*
 * Computes the emoji's motion directly from the time instead of through tweens. Play stores the
 * kind and start and rewinds; each Step then advances the time, lets Evaluate work out the pose
 * and writes it to the transform.
 */
#include "game/ui/panels/emoji_sequence.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace UI::Panels {

namespace {

constexpr float kRise = 100.0f;

float InOutQuad(float t) { return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t); }
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// Progress of [from, to] at time, clamped to [0, 1].
float Phase(float time, float from, float to) { return engine::Clamp01((time - from) / (to - from)); }

}  // namespace

EmojiSequence::Pose EmojiSequence::Evaluate(Kind kind, engine::Vector3 start, float time) {
  Pose pose;
  pose.localPosition = start;
  if (kind == Kind::Sad) {
    time = std::fmod(time, 3.0f);
    // The first phase rises to 1 and stays there, and the second is then subtracted. At 0.75 s
    // this gives 0.5, so 50 units up; at 1.5 s the full 100.
    const float up = InOutQuad(Phase(time, 0.0f, 1.5f)) - InOutQuad(Phase(time, 1.5f, 3.0f));
    pose.localPosition.y = start.y + kRise * up;
    return pose;
  }
  time = std::fmod(time, 2.0f);
  const float up = InOutQuad(Phase(time, 0.0f, 0.5f)) - InOutQuad(Phase(time, 1.5f, 2.0f));
  pose.localPosition.y = start.y + kRise * up;
  if (time > 0.5f && time < 1.5f) {
    const float u = time - 0.5f;
    // Seven half swings that fade out linearly. The first peak, at u = 1/14, is about 27.9
    // degrees, and the sine is back at zero when u reaches 1.
    pose.rotationZ = 30.0f * (1.0f - u) * std::sin(u * 7.0f * engine::kPi);
  }
  pose.scale = 1.0f + 0.3f * (OutQuad(Phase(time, 0.5f, 1.0f)) - OutQuad(Phase(time, 1.0f, 1.5f)));
  return pose;
}

void EmojiSequence::Play(Kind kind, engine::Vector3 start) {
  _kind = kind;
  _start = start;
  _time = 0.0f;
  _playing = true;
}

void EmojiSequence::Step(float dt, engine::Transform& transform) {
  if (!_playing) return;
  // The loop lengths must match those in Evaluate, or the motion would jump at the wrap.
  _time = std::fmod(_time + dt, _kind == Kind::Happy ? 2.0f : 3.0f);
  const Pose pose = Evaluate(_kind, _start, _time);
  transform.SetLocalPosition(pose.localPosition);
  transform.SetLocalEulerAngles({0.0f, 0.0f, pose.rotationZ});
  transform.SetLocalScale(engine::Vector3(pose.scale));
}

}  // namespace UI::Panels
