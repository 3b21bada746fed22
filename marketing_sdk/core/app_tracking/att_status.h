#pragma once
#include <cstdint>

namespace Orvane::MarketingSDK::Core::AppTracking {

// The user's answer to the system's tracking-permission question.
enum class ATTStatus : int32_t {
  NotAvailable = -1,
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3
};

const char* ToString(ATTStatus status);

}  // namespace Orvane::MarketingSDK::Core::AppTracking
