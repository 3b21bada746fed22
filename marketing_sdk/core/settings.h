#pragma once
// The SDK settings asset ("MarketingSettings"): platform type names, templates, identifiers and
// switches. Absent fields keep the defaults below.
#include <string>
#include <vector>

#include "engine/data/json_reader.h"
#include "marketing_sdk/core/log_level.h"
#include "marketing_sdk/core/sdk_configs.h"

namespace Orvane::MarketingSDK::Core {

enum class OVAdjustEnvironment : int32_t { Sandbox = 0, Production = 1 };

struct Settings {
  Core::SDKConfigs SDKConfigs;
  std::vector<std::string> AnalyticsPlatformTypeName;
  std::string AdPlatformTypeName;
  std::string AppTrackingPlatformTypeName;
  std::string RemoteConfigPlatformTypeName;
  std::string GDPRPlatformTypeName;
  std::string AppGroupPlatformTypeName;
  std::string SDKPlatformSetTypeName;
  // Template resource names.
  std::string PrivacyPolicyPanelPrefab;
  std::string InfoDialogPanelPrefab;
  std::string DummyBannerAdPrefab;
  std::string DummyInterstitialAdPrefab;
  std::string DummyRewardedAdPrefab;
  Core::LogLevel LogLevel = Core::LogLevel::Error;
  OVAdjustEnvironment AdjustEnvironment = OVAdjustEnvironment::Sandbox;
  bool ShowDummyAds = false;
  bool DiscardInterstitialCooldown = false;
  float InfoDialogVerticalPosition = 0.5f;  // clamped to [0, 1]
  bool ShowInfoForUnavailableRewarded = true;
  bool DiscardConsentPanel = false;
};

// Read the fields present (enumerations by name or number); a field that cannot be used is
// logged with the file and its name and keeps its default (see engine/data/json_reader.h).
void ReadFields(const engine::JsonReader& r, SDKConfigs& configs);
void ReadFields(const engine::JsonReader& r, Settings& settings);

}  // namespace Orvane::MarketingSDK::Core
