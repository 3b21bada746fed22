/*
 * Holds the SDK's remotely tunable values as static variables next to the defaults they start
 * from, and gives the remote-config registry a pointer to each of them. A value written through
 * the registry lands directly in the static, so code that reads the static sees the latest value
 * without asking the registry. ResetToDefaults copies the same default tables back.
 */
#include "marketing_sdk/core/marketing_sdk_remote_configs.h"

#include <algorithm>

#include "engine/data/remote_config_registry.h"

namespace Orvane::MarketingSDK::Core {
namespace {

// These tables must stay above the statics that copy them: within one source file, dynamic
// initialisation runs in order of definition, so a copy placed earlier would read a vector that is
// not yet constructed.
const std::vector<float> kBannerFactors = {0.2f,  0.15f, 0.1f,  0.09f, 0.08f, 0.07f, 0.07f, 0.06f,
                                           0.05f, 0.05f, 0.04f, 0.04f, 0.03f, 0.03f, 0.03f, 0.03f,
                                           0.02f, 0.02f, 0.02f, 0.02f, 0.02f, 0.01f};
const std::vector<float> kInterstitialFactors = {3.0f,  2.85f, 2.71f, 2.57f, 2.44f, 2.32f, 2.21f, 2.1f,
                                                 1.99f, 1.89f, 1.8f,  1.71f, 1.62f, 1.54f, 1.46f, 1.39f,
                                                 1.32f, 1.25f, 1.19f, 1.13f, 1.08f, 1.02f};
const std::vector<float> kRewardedFactors = {3.5f,  3.33f, 3.16f, 3.0f,  2.85f, 2.71f, 2.57f, 2.44f, 2.32f,
                                             2.21f, 2.1f,  1.99f, 1.89f, 1.8f,  1.71f, 1.62f, 1.54f, 1.46f,
                                             1.39f, 1.32f, 1.25f, 1.19f, 1.13f, 1.08f, 1.02f};

}  // namespace

int32_t MarketingSDKRemoteConfigs::InterstitialCooldown = 30;
std::string MarketingSDKRemoteConfigs::ExperimentID;
std::vector<float> MarketingSDKRemoteConfigs::BannerConversionValueFactors = kBannerFactors;
std::vector<float> MarketingSDKRemoteConfigs::InterstitialConversionValueFactors = kInterstitialFactors;
std::vector<float> MarketingSDKRemoteConfigs::RewardedConversionValueFactors = kRewardedFactors;

void MarketingSDKRemoteConfigs::ResetToDefaults() {
  // The 30 is repeated in the definition above, so change both together; the vectors share their
  // tables.
  InterstitialCooldown = 30;
  ExperimentID.clear();
  BannerConversionValueFactors = kBannerFactors;
  InterstitialConversionValueFactors = kInterstitialFactors;
  RewardedConversionValueFactors = kRewardedFactors;
}

void MarketingSDKRemoteConfigs::Register() {
  const auto& classes = engine::RemoteConfigRegistry::Classes();
  // Looked up by class name, so a repeated call neither adds the fields twice nor touches their
  // current values.
  const bool known =
      std::any_of(classes.begin(), classes.end(), [](const auto& c) { return c.name == ClassName; });
  if (!known) {
    engine::RemoteConfigRegistry::RegisterClass(ClassName)
        .Field("InterstitialCooldown", &InterstitialCooldown)
        .Field("ExperimentID", &ExperimentID)
        .Field("BannerConversionValueFactors", &BannerConversionValueFactors)
        .Field("InterstitialConversionValueFactors", &InterstitialConversionValueFactors)
        .Field("RewardedConversionValueFactors", &RewardedConversionValueFactors);
  }
}

}  // namespace Orvane::MarketingSDK::Core
