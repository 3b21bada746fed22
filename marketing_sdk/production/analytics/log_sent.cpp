/*
 * Builds one log line and closes the quote that head opens: "token '" and "abc" give "token 'abc'
 * sent.", so head must end in a quote.
 */
#include "marketing_sdk/production/analytics/log_sent.h"

#include <string>

#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Production {

void LogSent(std::string_view head, std::string_view key, std::string_view tag) {
  if (!Core::SDKLog::IsEnabled(Core::LogLevel::Info)) return;
  Core::SDKLog::Info(std::string(head).append(key).append("' sent."), tag);
}

}  // namespace Orvane::MarketingSDK::Production
