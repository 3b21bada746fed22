/*
 * Fills the settings structures from JSON, field by field. The Settings overload of ReadFields
 * reads the top level and passes the nested "SDKConfigs" object to the reader with its own target,
 * while the SDKConfigs overload reads the identifiers. Values are written straight into the
 * caller's structure, so whatever it held beforehand serves as the default, and the one ranged
 * value is clamped at the end.
 */
#include "marketing_sdk/core/settings.h"

#include <algorithm>

namespace Orvane::MarketingSDK::Core {
namespace {

// These are the same five spellings that ToString(LogLevel) returns, so a level printed by the
// logger can be pasted into the asset.
constexpr std::pair<const char*, LogLevel> kLogLevels[] = {{"None", LogLevel::None},
                                                           {"Error", LogLevel::Error},
                                                           {"Warning", LogLevel::Warning},
                                                           {"Info", LogLevel::Info},
                                                           {"Debug", LogLevel::Debug}};
constexpr std::pair<const char*, OVAdjustEnvironment> kEnvironments[] = {
    {"Sandbox", OVAdjustEnvironment::Sandbox}, {"Production", OVAdjustEnvironment::Production}};

// Platform type names listed for analytics: a handful in practice.
constexpr size_t kMaxPlatformNames = 32;

}  // namespace

// Turns the member's name into the JSON key: ORVANE_READ(GameID) becomes r.Read("GameID",
// out.GameID). Renaming a member therefore also renames its key, and existing assets have to
// follow. The macro relies on the enclosing function calling its parameters r and out.
#define ORVANE_READ(field) r.Read(#field, out.field)

// A member added to SDKConfigs needs a line here as well, or its value in the asset is never
// picked up.
void ReadFields(const engine::JsonReader& r, SDKConfigs& out) {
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

void ReadFields(const engine::JsonReader& r, Settings& out) {
  // The identifiers sit one level down, so GameID is looked up inside "SDKConfigs" and not beside
  // the platform names.
  r.ReadObject("SDKConfigs", out.SDKConfigs);
  // The one list among the settings; it is read with an upper bound of 32 names, which the macro
  // has no way to pass.
  r.Read("AnalyticsPlatformTypeName", out.AnalyticsPlatformTypeName, kMaxPlatformNames);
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
  // Enumerations need a table from names to values, so they bypass the macro as well.
  r.ReadEnum("LogLevel", out.LogLevel, kLogLevels);
  r.ReadEnum("AdjustEnvironment", out.AdjustEnvironment, kEnvironments);
  ORVANE_READ(ShowDummyAds);
  ORVANE_READ(DiscardInterstitialCooldown);
  r.Read("InfoDialogVerticalPosition", out.InfoDialogVerticalPosition);
  ORVANE_READ(ShowInfoForUnavailableRewarded);
  ORVANE_READ(DiscardConsentPanel);
  // Runs after the read and limits whatever the asset supplied: 1.4 becomes 1 and -0.2 becomes 0,
  // while the default of 0.5 passes unchanged.
  out.InfoDialogVerticalPosition = std::clamp(out.InfoDialogVerticalPosition, 0.0f, 1.0f);
}

#undef ORVANE_READ

}  // namespace Orvane::MarketingSDK::Core
