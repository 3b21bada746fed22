/*
 * Runs a normalised clock and turns it into a pose once per frame. Enabling or Play() resets the
 * clock through Restart(), Update() calls FrameStep() while isEnabled is set, and FrameStep()
 * settles the time before Evaluate() writes the active channels to the transform. The start pose
 * captured by SetStartPoints() is the base for root motion, so it must be taken before the first
 * such step.
 */
#include "game/animation/auto_animation.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tweens.h"

void AutoAnimation::Awake() {
  if (speedMultiplier == 0.0f) speedMultiplier = 1.0f;
  SetStartPoints();
  // Nothing starts by itself until Play() or the (delayed) enable start.
  if (startTime != StartTime::OnEnable) isEnabled = false;
}

void AutoAnimation::OnEnable() {
  switch (startTime) {
    case StartTime::OnEnable: Restart(); break;
    case StartTime::OnEnableDelayed:
      // Holds its pose until the delay is over, then starts from the beginning.
      isEnabled = false;
      _delayedStart.Kill();
      // The callback holds a bare this, so it must not outlive the component; that is why both
      // OnDisable() and OnDestroy() kill it.
      _delayedStart = engine::Tweens::DelayedCall(
                          startDelay, [this] { Restart(); }, true)
                          .SetTarget(this);
      break;
    case StartTime::Default: break;
  }
}

void AutoAnimation::OnDisable() { _delayedStart.Kill(); }

void AutoAnimation::OnDestroy() { _delayedStart.Kill(); }

void AutoAnimation::Update() {
  if (isEnabled) FrameStep();
}

void AutoAnimation::Restart() {
  // Only the clock is reset: the start pose stays as last captured.
  _time = 0.0f;
  isEnabled = true;
}

void AutoAnimation::Play() {
  Restart();
  FrameStep();
}

void AutoAnimation::SetStartPoints() {
  const engine::Transform& t = transform();
  _startPoint = t.position();
  _startScale = t.localScale();
  _startRotation = rotation.local ? t.localRotation() : t.rotation();
}

void AutoAnimation::FrameStep() {
  if (pingpong) {
    if (_time > 1.0f) {
      // The clamp shows the exact end pose and prevents a second turn. Left at 1.03 with a step
      // back of 0.02, the time would be 1.01 next frame and speed would flip again.
      _time = 1.0f;
      speed = -speed;
    } else if (_time < 0.0f) {
      _time = 0.0f;
      speed = -speed;
    }
  } else if (loop) {
    if (_time > 1.0f) {
      if (additiveLoop) {
        // Finish this loop at its end pose before the next one starts from there, so each
        // repetition adds the whole curve.
        Evaluate(1.0f);
        SetStartPoints();
      }
      // Keeps the overshoot so the rhythm does not depend on frame length: 1.25 becomes 0.25.
      _time = std::fmod(_time, 1.0f);
    }
  } else if (_time > 1.0f) {
    // A step can jump from 0.98 to 1.03, so the end pose is written explicitly before stopping.
    Evaluate(1.0f);
    isEnabled = false;
    return;
  }
  Evaluate(_time);
  _time += engine::Time::DeltaTime() * speed * speedMultiplier;
}

void AutoAnimation::Evaluate(float t) {
  engine::Transform& tr = transform();
  if (position.IsActive()) {
    const engine::Vector3 v = position.Evaluate(t);
    if (applyRootMotion) {
      // Axes that are off evaluate to 0, which holds them at the start point.
      tr.SetPosition(_startPoint + v);
    } else {
      engine::Vector3 p = tr.position();
      for (int axis = 0; axis < 3; ++axis)
        if (position.Animates(axis)) p[axis] = v[axis];
      tr.SetPosition(p);
    }
  }
  if (rotation.IsActive()) {
    const engine::Vector3 v = rotation.Evaluate(t);
    if (applyRootMotion) {
      // Multiplying on the left turns the start rotation about the axes of the space being
      // written, which are the parent's when rotation.local is set.
      const engine::Quaternion q = engine::Euler(v) * _startRotation;
      if (rotation.local)
        tr.SetLocalRotation(q);
      else
        tr.SetRotation(q);
    } else {
      // The axes that are not animated keep their angles in the space that is written.
      engine::Vector3 e = rotation.local ? tr.localEulerAngles() : tr.eulerAngles();
      for (int axis = 0; axis < 3; ++axis)
        if (rotation.Animates(axis)) e[axis] = v[axis];
      if (rotation.local)
        tr.SetLocalEulerAngles(e);
      else
        tr.SetEulerAngles(e);
    }
  }
  if (scale.IsActive()) {
    const engine::Vector3 v = scale.Evaluate(t);
    engine::Vector3 s = applyRootMotion ? _startScale : tr.localScale();
    // The axis test matters because an axis that is off evaluates to 0 and would flatten the
    // object. With root motion, a curve value of 1.5 on a start scale of 2 gives 3.
    for (int axis = 0; axis < 3; ++axis)
      if (scale.Animates(axis)) s[axis] = applyRootMotion ? v[axis] * _startScale[axis] : v[axis];
    tr.SetLocalScale(s);
  }
}
