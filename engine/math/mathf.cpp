/*
 * Scalar interpolation, wrapping and rounding. The angle helpers and PingPong are built on Repeat,
 * and the float-to-int functions share SaturatingInt for their range handling.
 */
#include "engine/math/mathf.h"

#include <algorithm>

namespace engine {

bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The relative tolerance shrinks towards zero, so the fixed term takes over for magnitudes below
  // about 0.95.
  return std::fabs(b - a) < std::max(1e-6f * scale, kEpsilon * 8.0f);
}

float Clamp(float value, float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  return value < lo ? lo : (value > hi ? hi : value);
}

int32_t Clamp(int32_t value, int32_t lo, int32_t hi) {
  if (lo > hi) std::swap(lo, hi);
  return value < lo ? lo : (value > hi ? hi : value);
}

float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor rather than truncation keeps negative input in range: t = -1, length = 3 gives -1 + 3 =
  // 2. The clamp absorbs rounding error at the ends.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  // One full cycle is there and back, so t = 5 with length 3 stays 5 within 6 and returns 3 - |5 -
  // 3| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself avoids overshooting it on the last step.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

int32_t RoundToInt(float value) { return SaturatingInt(std::nearbyint(static_cast<double>(value))); }

int32_t FloorToInt(float value) { return SaturatingInt(std::floor(static_cast<double>(value))); }

int32_t CeilToInt(float value) { return SaturatingInt(std::ceil(static_cast<double>(value))); }

int32_t SaturatingInt(double value) {
  // NaN must be tested first, since it fails both limit comparisons and would reach the cast.
  // Double holds both int32 limits exactly.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace engine
