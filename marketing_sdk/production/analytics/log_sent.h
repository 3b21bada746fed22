#pragma once
// The platforms' line for each event they hand over: Info head + key + "' sent.", composed only
// when Info lines are written (so a frame of events allocates nothing for it).
#include <string_view>

namespace Orvane::MarketingSDK::Production {

void LogSent(std::string_view head, std::string_view key, std::string_view tag);

}  // namespace Orvane::MarketingSDK::Production
