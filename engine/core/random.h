#pragma once
// The one shared, seedable random generator (xoshiro128**). Same seed, same sequence, on every
// platform: no standard-library distribution is used.
#include <array>
#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

class Random {
 public:
  using State = std::array<uint32_t, 4>;

  static constexpr uint32_t kDefaultSeed = 0x5EED1234u;

  static void InitState(uint32_t seed);
  static State GetState();
  static void SetState(const State& state);

  static uint32_t NextUInt();
  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform in [a, b], both ends included; inverted bounds are swapped.
  static float Range(float a, float b);
  // Uniform in [a, b), b excluded; an empty range returns a, inverted bounds are swapped.
  static int32_t Range(int32_t a, int32_t b);
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
  static Vector2 InsideUnitCircle();
};

}  // namespace engine
