// OrvaneHelpers::Random: draws through the engine's shared seeded generator.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.h"
#include "utilities/orvane_helpers.h"

namespace Orvane::Utility::GenericUtilities {

engine::Vector2 OrvaneHelpers::Random::OnUnitCircle() {
  const float angle = engine::Random::Range(0.0f, 6.2831855f);
  return engine::Normalized(engine::Vector2{std::cos(angle), std::sin(angle)});
}

int32_t OrvaneHelpers::Random::Sign() { return engine::Random::Range(0, 2) == 1 ? 1 : -1; }

bool OrvaneHelpers::Random::Bool() { return engine::Random::Range(0, 2) == 1; }

float OrvaneHelpers::Random::GetGaussianDistributedRandom(float mean, float sigma) {
  float u = 0.0f, s = 0.0f;
  // s = 0 (both draws exactly at the middle) would divide by zero; it is rejected like s >= 1.
  do {
    u = 2.0f * engine::Random::Value() - 1.0f;
    const float v = 2.0f * engine::Random::Value() - 1.0f;
    s = u * u + v * v;
  } while (s >= 1.0f || s == 0.0f);
  return u * std::sqrt(-2.0f * std::log(s) / s) * sigma + mean;
}

float OrvaneHelpers::Random::GetGaussianDistributedRange(float min, float max) {
  if (min > max) std::swap(min, max);
  return std::clamp(GetGaussianDistributedRandom((min + max) * 0.5f, (max - min) / 7.0f), min, max);
}

}  // namespace Orvane::Utility::GenericUtilities
