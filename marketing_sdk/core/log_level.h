#pragma once
// Levels of the SDK logger, powers of two; a line is written when the current level is at least
// the line's level.
#include <cstdint>

namespace Orvane::MarketingSDK::Core {

enum class LogLevel : int32_t { None = 0, Error = 1, Warning = 2, Info = 4, Debug = 8 };

const char* ToString(LogLevel level);

}  // namespace Orvane::MarketingSDK::Core
