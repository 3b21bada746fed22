#pragma once
// Per-level settings of the race: the bots and the speeds of every runner.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector.h"

namespace MiniGames::RedLight::Scripts {

struct RedLightSettings {
  int32_t botCount = 6;
  engine::Vector2 botIQ{40.0f, 60.0f};  // starting skill range (x min, y max), 0-100
  float runSpeed = 4.0f;                // world units per second
  float acceleration = 4.0f;            // speed smoothing rates, per second
  float deceleration = 6.0f;
};

// Reads the fields present in j; absent ones keep their values. Throws on a wrong type.
void ReadSettings(const nlohmann::json& j, RedLightSettings& out);

}  // namespace MiniGames::RedLight::Scripts
