#pragma once
// Drives its object's position, rotation and scale from authored curves over a normalised time
// of 0 to 1: once (resting at t = 1), looping, looping additively (each loop goes on from the pose
// the last one reached) or back and forth. No game code calls it; templates place it.
//
// Each frame while isEnabled: choose t (back and forth: past 1 or below 0 the time is clamped
// there and speed turns round; loop: past 1 the time wraps, an additive loop first finishing the
// loop at t = 1 and taking that pose as its new start; once: past 1 the channels take t = 1 and
// the animation stops), set the channels at t, then advance the time by the scaled frame delta
// times speed times speedMultiplier. With applyRootMotion the curves are offsets (position,
// rotation turned further about the world axes) and factors (scale) of the start pose; without,
// the animated axes take the curve values and the others keep theirs.
//
// Starting: Default waits for Play(); OnEnable starts at each enable; OnEnableDelayed holds still
// from each enable and starts startDelay seconds of real time later (the pending start dies with
// the component's disable or destruction).
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"
#include "game/animation/anim_data.h"

class AutoAnimation : public engine::Behaviour {
 public:
  enum class StartTime : int32_t { Default = 0, OnEnable = 1, OnEnableDelayed = 2 };

  StartTime startTime = StartTime::Default;
  AnimData position, rotation, scale;
  bool applyRootMotion = false;
  bool loop = false;
  bool pingpong = false;      // takes precedence over loop
  bool additiveLoop = false;  // with loop
  float speed = 1.0f;         // normalised time per second; its sign is the direction back and forth
  float startDelay = 0.0f;    // seconds, for OnEnableDelayed
  bool isEnabled = true;
  float speedMultiplier = 1.0f;  // 0 is taken as 1 at creation

  // Restarts at t = 0 and steps one frame at once.
  void Play();
  // Takes the current pose as the start pose: world position, local scale, and the local
  // rotation when rotation.local is set, else the world rotation.
  void SetStartPoints();
  float normalizedTime() const { return _time; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void FrameStep();
  void Evaluate(float t);
  void Restart();  // time 0, running

  float _time = 0.0f;
  engine::Vector3 _startPoint{0.0f};
  engine::Quaternion _startRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 _startScale{1.0f};
  engine::Tween _delayedStart;
};
