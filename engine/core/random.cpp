/*
 * Produces repeatable random numbers from four words of state kept per world. Draws pass through
 * NextUInt(), which seeds the state with the default on first use; the ranges and shapes are built
 * on top of it.
 */
#include "engine/core/random.h"

#include <cmath>
#include <utility>

#include "engine/core/world_local.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Each world draws from its own generator, so two worlds replay the same sequence for a seed.
struct Generator {
  Random::State state{};
  bool seeded = false;
};
Generator& Current() {
  static WorldLocal<Generator> slot;
  return slot.Get();
}

uint32_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

// k must be 1 to 31, since a shift by 32 is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

Random::State& SeededState() {
  Generator& g = Current();
  if (!g.seeded) Random::InitState(Random::kDefaultSeed);
  return g.state;
}

}  // namespace

void Random::InitState(uint32_t seed) {
  Generator& g = Current();
  uint64_t x = seed;
  for (auto& s : g.state) s = SplitMix(x);
  // An all-zero state would yield zeros for ever.
  if ((g.state[0] | g.state[1] | g.state[2] | g.state[3]) == 0) g.state[0] = 1;
  g.seeded = true;
}

Random::State Random::GetState() { return SeededState(); }

void Random::SetState(const State& state) {
  Generator& g = Current();
  g.state = state;
  // Without this mark the next draw would replace the restored state with the default seed.
  g.seeded = true;
}

uint32_t Random::NextUInt() {
  auto& s = SeededState();
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
  // The result and t both need s[1] as it was before the mixing below.
  const uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  const float v = a + (b - a) * Value();
  // Rounding can push the sum just past b.
  return v > b ? b : v;
}

int32_t Random::Range(int32_t a, int32_t b) {
  if (a == b) return a;
  if (a > b) std::swap(a, b);
  // The span is taken in 64 bits because b - a can exceed int32_t. The product's high half scales
  // the draw: for 0 to 10, a draw of 2147483648 gives 5 and the largest gives 9.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int32_t>(a + static_cast<int64_t>((NextUInt() * span) >> 32));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    // Points outside the sphere are redrawn, so the number of draws varies. Braces fix their order
    // as x, y, z.
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float len = glm::length(p);
    // Very short vectors are redrawn, as dividing by a length near zero is unreliable.
    if (len > 1e-4f) return p / len;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
