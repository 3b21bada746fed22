#include "marketing_sdk/core/settings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/settings_field.h"

namespace Orvane::MarketingSDK::Core {
namespace {

// An enumeration written as its enumerator's name or as its number.
template <class E, size_t N>
void ReadEnum(const nlohmann::json& j, E& out, const std::pair<const char*, E> (&names)[N]) {
  if (j.is_number_integer()) {
    const auto value = j.get<int64_t>();
    for (const auto& [text, e] : names)
      if (static_cast<int64_t>(e) == value) return void(out = e);
  } else if (j.is_string()) {
    const auto& text = j.get_ref<const std::string&>();
    for (const auto& [n, e] : names)
      if (text == n) return void(out = e);
  }
  throw engine::SettingsFieldError("", "unknown value " + j.dump());
}

constexpr std::pair<const char*, LogLevel> kLogLevels[] = {{"None", LogLevel::None},
                                                           {"Error", LogLevel::Error},
                                                           {"Warning", LogLevel::Warning},
                                                           {"Info", LogLevel::Info},
                                                           {"Debug", LogLevel::Debug}};
constexpr std::pair<const char*, OVAdjustEnvironment> kEnvironments[] = {
    {"Sandbox", OVAdjustEnvironment::Sandbox}, {"Production", OVAdjustEnvironment::Production}};

}  // namespace

void from_json(const nlohmann::json& j, LogLevel& level) { ReadEnum(j, level, kLogLevels); }

void from_json(const nlohmann::json& j, OVAdjustEnvironment& environment) {
  ReadEnum(j, environment, kEnvironments);
}

#define ORVANE_READ(field) engine::ReadSetting(j, #field, out.field)

void from_json(const nlohmann::json& j, SDKConfigs& out) {
  engine::RequireObject(j);
  ORVANE_READ(GameID);
  ORVANE_READ(PublisherName);
  ORVANE_READ(AdjustAppToken);
  ORVANE_READ(AdjustInterstitialClickEvent);
  ORVANE_READ(AdjustInterstitialImpressionEvent);
  ORVANE_READ(AdjustInterstitialMissedOpportunityEvent);
  ORVANE_READ(AdjustRewardedImpressionEvent);
  ORVANE_READ(AdjustRewardedMissedOpportunityEvent);
  ORVANE_READ(AdjustBannerImpressionEvent);
  ORVANE_READ(IronSourceAndroidAppKey);
  ORVANE_READ(IronSourceIOSAppKey);
  ORVANE_READ(ApplovinMaxSdkKey);
  ORVANE_READ(AppLovinAndroidBannerAdUnitId);
  ORVANE_READ(AppLovinAndroidInterstitialAdUnitId);
  ORVANE_READ(AppLovinAndroidRewardedVideoAdUnitId);
  ORVANE_READ(AppLovinIOSBannerAdUnitId);
  ORVANE_READ(AppLovinIOSInterstitialAdUnitId);
  ORVANE_READ(AppLovinIOSRewardedVideoAdUnitId);
  ORVANE_READ(AdMobAndroidAppId);
  ORVANE_READ(AdMobIOSAppId);
  ORVANE_READ(FacebookAppId);
  ORVANE_READ(GameAnalyticsAndroidGameKey);
  ORVANE_READ(GameAnalyticsAndroidSecretKey);
  ORVANE_READ(GameAnalyticsIOSGameKey);
  ORVANE_READ(GameAnalyticsIOSSecretKey);
  ORVANE_READ(CloudProjectId);
  ORVANE_READ(PrivacyPolicyURL);
  ORVANE_READ(TermsOfUseURL);
  ORVANE_READ(AppGroupEncryptionKey);
  ORVANE_READ(AppGroupIdentifier);
  ORVANE_READ(AppGroupApplicationAuthorityTemplate);
}

void from_json(const nlohmann::json& j, Settings& out) {
  engine::RequireObject(j);
  ORVANE_READ(SDKConfigs);
  ORVANE_READ(AnalyticsPlatformTypeName);
  ORVANE_READ(AdPlatformTypeName);
  ORVANE_READ(AppTrackingPlatformTypeName);
  ORVANE_READ(RemoteConfigPlatformTypeName);
  ORVANE_READ(GDPRPlatformTypeName);
  ORVANE_READ(AppGroupPlatformTypeName);
  ORVANE_READ(SDKPlatformSetTypeName);
  ORVANE_READ(PrivacyPolicyPanelPrefab);
  ORVANE_READ(InfoDialogPanelPrefab);
  ORVANE_READ(DummyBannerAdPrefab);
  ORVANE_READ(DummyInterstitialAdPrefab);
  ORVANE_READ(DummyRewardedAdPrefab);
  ORVANE_READ(LogLevel);
  ORVANE_READ(AdjustEnvironment);
  ORVANE_READ(ShowDummyAds);
  ORVANE_READ(DiscardInterstitialCooldown);
  ORVANE_READ(InfoDialogVerticalPosition);
  ORVANE_READ(ShowInfoForUnavailableRewarded);
  ORVANE_READ(DiscardConsentPanel);
  out.InfoDialogVerticalPosition = std::isnan(out.InfoDialogVerticalPosition)
                                       ? 0.5f
                                       : std::clamp(out.InfoDialogVerticalPosition, 0.0f, 1.0f);
}

#undef ORVANE_READ

}  // namespace Orvane::MarketingSDK::Core
