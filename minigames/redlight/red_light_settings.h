#pragma once
// Per-level settings of the race: the bots and the speeds of every runner.
#include <cstdint>

#include "engine/data/json_reader.h"
#include "engine/math/vector.h"

namespace MiniGames::RedLight::Scripts {

struct RedLightSettings {
  int32_t botCount = 6;
  engine::Vector2 botIQ{40.0f, 60.0f};  // starting skill range (x min, y max), 0-100
  float runSpeed = 4.0f;                // world units per second
  float acceleration = 4.0f;            // speed smoothing rates, per second
  float deceleration = 6.0f;
};

// The most bots a level may ask for (the race draws, steps and searches every one each frame).
inline constexpr int32_t kMaxBots = 200;

// Reads the fields present; a value out of range is logged and keeps its default.
void ReadFields(const engine::JsonReader& r, RedLightSettings& out);

}  // namespace MiniGames::RedLight::Scripts
