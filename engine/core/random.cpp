#include "engine/core/random.h"

#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

Random::State g_state;
bool g_seeded = false;

uint32_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

void EnsureSeeded() {
  if (!g_seeded) Random::InitState(Random::kDefaultSeed);
}

}  // namespace

void Random::InitState(uint32_t seed) {
  uint64_t x = seed;
  for (auto& s : g_state) s = SplitMix(x);
  if ((g_state[0] | g_state[1] | g_state[2] | g_state[3]) == 0) g_state[0] = 1;
  g_seeded = true;
}

Random::State Random::GetState() {
  EnsureSeeded();
  return g_state;
}

void Random::SetState(const State& state) {
  g_state = state;
  g_seeded = true;
}

uint32_t Random::NextUInt() {
  EnsureSeeded();
  auto& s = g_state;
  const uint32_t result = Rotl(s[1] * 5, 7) * 9;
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
  return v > b ? b : v;
}

int32_t Random::Range(int32_t a, int32_t b) {
  if (a == b) return a;
  if (a > b) std::swap(a, b);
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int32_t>(a + static_cast<int64_t>((NextUInt() * span) >> 32));
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    const Vector3 p = InsideUnitSphere();
    const float len = glm::length(p);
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
