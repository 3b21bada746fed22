#pragma once
// The builders of the SDK's authored UI templates (the toast, the privacy-policy panel and the
// three dummy ad views). Call once at start-up, before the SDK starts; calling again is harmless.

namespace Orvane::MarketingSDK::Core::UI {

inline constexpr const char* InfoDialogPanelTemplate = "MarketingSDK.InfoDialogPanel";
inline constexpr const char* PrivacyPolicyPanelTemplate = "MarketingSDK.PrivacyPolicyPanel";
inline constexpr const char* DummyBannerAdTemplate = "MarketingSDK.DummyBannerAd";
inline constexpr const char* DummyInterstitialAdTemplate = "MarketingSDK.DummyInterstitialAd";
inline constexpr const char* DummyRewardedAdTemplate = "MarketingSDK.DummyRewardedAd";

void RegisterMarketingSDKTemplates();

}  // namespace Orvane::MarketingSDK::Core::UI
