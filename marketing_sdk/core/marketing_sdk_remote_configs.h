#pragma once
// The SDK's own remotely configurable values (a remote-config definition class). The remote
// platform overwrites them; the values here are the defaults.
#include <cstdint>
#include <string>
#include <vector>

namespace Orvane::MarketingSDK::Core {

struct MarketingSDKRemoteConfigs {
  static constexpr const char* ClassName = "MarketingSDKRemoteConfigs";

  static int32_t InterstitialCooldown;  // seconds
  static std::string ExperimentID;
  static std::vector<float> BannerConversionValueFactors;
  static std::vector<float> InterstitialConversionValueFactors;
  static std::vector<float> RewardedConversionValueFactors;

  // Registers the fields with the remote-config registry (once) and puts the defaults back
  // whenever the process-wide access points are reset.
  static void Register();
  static void ResetToDefaults();
};

}  // namespace Orvane::MarketingSDK::Core
