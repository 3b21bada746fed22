#pragma once
// Analytics vocabulary: level outcomes and event parameters.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/value.h"

namespace Orvane::MarketingSDK::Core::Analytics {

enum class LevelStatus : int32_t { Fail = 0, Success = 1, Start = 2, Skip = 3 };

const char* ToString(LevelStatus status);

// One event parameter: a name and a value of any type.
struct EventParameter {
  std::string name;
  engine::Value value;
  bool operator==(const EventParameter&) const = default;
};

// A parameter list; an absent list is an empty one. Platforms must not keep the span.
using EventParameters = std::span<const EventParameter>;

}  // namespace Orvane::MarketingSDK::Core::Analytics
