#pragma once
// Service identifiers of the SDK settings asset. Every value is a setting (none is a constant of
// the code); keys, tokens and the app-group encryption key are secrets and are never logged.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Orvane::MarketingSDK::Core {

struct SDKConfigs {
  std::string GameID;
  std::string PublisherName;
  std::string AdjustAppToken;
  std::string AdjustInterstitialClickEvent;
  std::string AdjustInterstitialImpressionEvent;
  std::string AdjustInterstitialMissedOpportunityEvent;
  std::string AdjustRewardedImpressionEvent;
  std::string AdjustRewardedMissedOpportunityEvent;
  std::string AdjustBannerImpressionEvent;
  std::string IronSourceAndroidAppKey;
  std::string IronSourceIOSAppKey;
  std::string ApplovinMaxSdkKey;
  std::string AppLovinAndroidBannerAdUnitId;
  std::string AppLovinAndroidInterstitialAdUnitId;
  std::string AppLovinAndroidRewardedVideoAdUnitId;
  std::string AppLovinIOSBannerAdUnitId;
  std::string AppLovinIOSInterstitialAdUnitId;
  std::string AppLovinIOSRewardedVideoAdUnitId;
  std::string AdMobAndroidAppId;
  std::string AdMobIOSAppId;
  std::string FacebookAppId;
  std::string GameAnalyticsAndroidGameKey;
  std::string GameAnalyticsAndroidSecretKey;
  std::string GameAnalyticsIOSGameKey;
  std::string GameAnalyticsIOSSecretKey;
  std::string CloudProjectId;
  std::string PrivacyPolicyURL;
  std::string TermsOfUseURL;
  // Provisioned per build; there is deliberately no default.
  std::string AppGroupEncryptionKey;
  std::string AppGroupIdentifier;
  std::string AppGroupApplicationAuthorityTemplate;
};

}  // namespace Orvane::MarketingSDK::Core
