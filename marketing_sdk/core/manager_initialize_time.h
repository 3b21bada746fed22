#pragma once
#include <cstdint>

namespace Orvane::MarketingSDK::Core {

// When the facade starts a manager.
enum class ManagerInitializeTime : int32_t { SDKInitialize = 0, InternetConnected = 1, ConsentResult = 2 };

const char* ToString(ManagerInitializeTime time);

}  // namespace Orvane::MarketingSDK::Core
