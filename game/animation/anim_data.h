#pragma once
// One channel of an AutoAnimation (position, rotation or scale): its curves over normalised time.
#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"

struct AnimData {
  bool local = false;  // rotation only: drive the local rather than the world rotation
  bool all = false;    // allAnim drives all three axes alike
  engine::AnimationCurve allAnim;
  bool xEnabled = false, yEnabled = false, zEnabled = false;
  engine::AnimationCurve x, y, z;

  // The per-axis curves matter only when all is off.
  bool ShowMinor() const { return !all; }
  // The channel does something: all or one of the axes is on.
  bool IsActive() const { return all || xEnabled || yEnabled || zEnabled; }
  // Whether an axis (0 x, 1 y, 2 z) takes the channel's value.
  bool Animates(int axis) const { return all || (axis == 0 ? xEnabled : axis == 1 ? yEnabled : zEnabled); }
  // allAnim(t) on every axis when all, else the enabled axes' curves at t and 0 on the others.
  engine::Vector3 Evaluate(float t) const {
    if (all) return engine::Vector3(allAnim.Evaluate(t));
    return {xEnabled ? x.Evaluate(t) : 0.0f, yEnabled ? y.Evaluate(t) : 0.0f,
            zEnabled ? z.Evaluate(t) : 0.0f};
  }
};
