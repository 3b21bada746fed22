#include "marketing_sdk/core/settings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Orvane::MarketingSDK::Core {
namespace {

template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    out = it->template get<T>();
  } catch (const nlohmann::json::exception& e) {
    throw nlohmann::json::other_error::create(501, std::string("field \"") + name + "\": " + e.what(), &*it);
  }
}

// An enumeration written as its enumerator's name or as its number.
template <class E, size_t N>
void ReadEnum(const nlohmann::json& j, const char* name, E& out, const std::pair<const char*, E> (&names)[N]) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  if (it->is_number_integer()) {
    const auto value = it->template get<int32_t>();
    for (const auto& [text, e] : names)
      if (static_cast<int32_t>(e) == value) return void(out = e);
  } else if (it->is_string()) {
    const auto text = it->template get<std::string>();
    for (const auto& [n, e] : names)
      if (text == n) return void(out = e);
  }
  throw nlohmann::json::other_error::create(501, std::string("field \"") + name + "\": unknown value " + it->dump(),
                                            &*it);
}

constexpr std::pair<const char*, LogLevel> kLogLevels[] = {{"None", LogLevel::None},
                                                           {"Error", LogLevel::Error},
                                                           {"Warning", LogLevel::Warning},
                                                           {"Info", LogLevel::Info},
                                                           {"Debug", LogLevel::Debug}};
constexpr std::pair<const char*, OVAdjustEnvironment> kEnvironments[] = {
    {"Sandbox", OVAdjustEnvironment::Sandbox}, {"Production", OVAdjustEnvironment::Production}};

}  // namespace

void from_json(const nlohmann::json& j, SDKConfigs& c) {
#define ORVANE_READ(field) Read(j, #field, c.field)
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
#undef ORVANE_READ
}

void from_json(const nlohmann::json& j, Settings& s) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "settings must be a JSON object", &j);
  if (const auto it = j.find("SDKConfigs"); it != j.end() && !it->is_null()) {
    if (!it->is_object()) throw nlohmann::json::type_error::create(302, "field \"SDKConfigs\" must be an object", &*it);
    from_json(*it, s.SDKConfigs);
  }
#define ORVANE_READ(field) Read(j, #field, s.field)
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
  ORVANE_READ(ShowDummyAds);
  ORVANE_READ(DiscardInterstitialCooldown);
  ORVANE_READ(InfoDialogVerticalPosition);
  ORVANE_READ(ShowInfoForUnavailableRewarded);
  ORVANE_READ(DiscardConsentPanel);
#undef ORVANE_READ
  ReadEnum(j, "LogLevel", s.LogLevel, kLogLevels);
  ReadEnum(j, "AdjustEnvironment", s.AdjustEnvironment, kEnvironments);
  s.InfoDialogVerticalPosition = std::clamp(s.InfoDialogVerticalPosition, 0.0f, 1.0f);
}

}  // namespace Orvane::MarketingSDK::Core
