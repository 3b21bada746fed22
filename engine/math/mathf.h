#pragma once
// Scalar helpers used across the code base, with the engine's conventions.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::epsilon();

// True when a and b are equal within a relative 1e-6 or 8 float epsilons, whichever is larger.
bool Approximately(float a, float b);

float Clamp(float value, float lo, float hi);  // lo > hi is swapped, never undefined
int32_t Clamp(int32_t value, int32_t lo, int32_t hi);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // 0 when a == b
// Wraps t into [0, length); 0 when length is 0.
float Repeat(float t, float length);
// Moves t back and forth between 0 and length.
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
// 1 for zero and positive values, -1 for negative ones.
float Sign(float value);
float DeltaAngle(float current, float target);  // shortest difference in degrees
float LerpAngle(float a, float b, float t);
float SmoothStep(float from, float to, float t);

// Nearest integer with ties to even (2.5 -> 2, 3.5 -> 4), as the engine rounds.
int32_t RoundToInt(float value);
int32_t FloorToInt(float value);
int32_t CeilToInt(float value);
// Converts to int32 saturating at the limits; NaN gives 0 (never undefined behaviour).
int32_t SaturatingInt(double value);

}  // namespace engine
