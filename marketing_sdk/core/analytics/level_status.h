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

// A parameter list; platforms must not keep the span. An absent list (no array at all) is a span
// without data, as a default-constructed one; a present list without items points somewhere: see
// NoEventParameters and IsAbsent. Most platforms treat both alike.
using EventParameters = std::span<const EventParameter>;

// A present list with no items.
EventParameters NoEventParameters();
inline bool IsAbsent(EventParameters parameters) { return parameters.data() == nullptr; }

}  // namespace Orvane::MarketingSDK::Core::Analytics
