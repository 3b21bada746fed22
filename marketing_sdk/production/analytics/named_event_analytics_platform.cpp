/*
 * Turns level and ad callbacks into named events along two paths. A callback with nothing to
 * report goes straight to LogGenericEvent with its key; the others build a parameter list with
 * Begin, Add or AddImpression, and Send, which passes it to LogGenericEventWithParams. The list
 * lives in the object and is reused, so every build has to start with Begin and finish with Send
 * before another one starts.
 */
#include "marketing_sdk/production/analytics/named_event_analytics_platform.h"

namespace Orvane::MarketingSDK::Production::Analytics {

// Resets only the count. The old entries stay in the vector as spare slots, so their storage
// serves the next event; what counts as part of the event is decided by _count, not by the
// vector's size.
NamedEventAnalyticsPlatform& NamedEventAnalyticsPlatform::Begin() {
  _count = 0;
  return *this;
}

// Overwrites the next spare slot and grows the vector only when none is left. After a level event
// with 6 parameters, a following event with 1 writes slot 0 and leaves slots 1 to 5 stale but
// outside the count. Names are not checked for duplicates, so adding the same name twice gives two
// entries.
NamedEventAnalyticsPlatform& NamedEventAnalyticsPlatform::Add(std::string_view name, engine::Value value) {
  if (_count == _parameters.size()) _parameters.emplace_back();
  // The reference is taken after the possible growth, because emplace_back may move the entries to
  // new storage.
  EventParameter& p = _parameters[_count++];
  p.name.assign(name);
  p.value = std::move(value);
  return *this;
}

// Appends network, placement and revenue, in that order, to whatever the list already holds. It
// does not call Begin, so a caller can put its own parameters in front.
NamedEventAnalyticsPlatform& NamedEventAnalyticsPlatform::AddImpression(const AdInfo& adInfo) {
  return Add(AdNetworkParamName, engine::Value(adInfo.NetworkName))
      .Add(AdPlacementParamName, engine::Value(adInfo.Placement))
      .Add(AdRevenueParamName, engine::Value(adInfo.Revenue));
}

// Hands over a pointer into the reused list together with the count, not a copy. The view is good
// only until the next Begin or Add, which overwrites the slots or may move them.
void NamedEventAnalyticsPlatform::Send(std::string_view key) {
  LogGenericEventWithParams(key, EventParameters(_parameters.data(), _count));
}

void NamedEventAnalyticsPlatform::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID,
                                                LevelStatus status, std::optional<float> time,
                                                EventParameters parameters) {
  // The four fixed parameters come first, so two extra ones from the caller give an event of 6,
  // with the caller's at positions 5 and 6.
  Begin()
      .Add(LevelProgressIndexKey, engine::Value(levelProgressIndex))
      .Add(LevelIDKey, engine::Value(std::string(levelID)))
      .Add(LevelStatusKey, engine::Value(std::string(Core::Analytics::ToString(status))))
      .Add(LevelTimeKey, engine::Value(time.value_or(0.0f)));
  // The caller's entries are const, so name and value are copied into the reused slots and the
  // caller's list stays as it was.
  for (const EventParameter& p : parameters) Add(p.name, p.value);
  Send(LevelEventKey);
}

void NamedEventAnalyticsPlatform::LogBannerAdLoadRequestedEvent(std::string_view, std::string_view) {
  LogGenericEvent(BannerAdLoadRequestedKey);
}
void NamedEventAnalyticsPlatform::LogBannerAdLoadedEvent(std::string_view, std::string_view) {
  LogGenericEvent(BannerAdLoadedKey);
}
void NamedEventAnalyticsPlatform::LogBannerAdShownEvent(std::string_view, std::string_view) {
  LogGenericEvent(BannerAdShownKey);
}
void NamedEventAnalyticsPlatform::LogBannerAdClickedEvent(std::string_view, std::string_view) {
  LogGenericEvent(BannerAdClickedKey);
}
void NamedEventAnalyticsPlatform::LogBannerAdImpressionEvent(std::string_view, std::string_view,
                                                             const AdInfo& adInfo) {
  // Begin is needed even though AddImpression fills the list: without it the three values would
  // follow those of the previous event.
  Begin().AddImpression(adInfo).Send(BannerAdImpressionKey);
}
void NamedEventAnalyticsPlatform::LogInterstitialAdLoadRequestedEvent(std::string_view, std::string_view) {
  LogGenericEvent(InterstitialAdLoadRequestedKey);
}
void NamedEventAnalyticsPlatform::LogInterstitialAdLoadedEvent(std::string_view, std::string_view) {
  LogGenericEvent(InterstitialAdLoadedKey);
}
void NamedEventAnalyticsPlatform::LogInterstitialAdShownEvent(std::string_view, std::string_view) {
  LogGenericEvent(InterstitialAdShownKey);
}
void NamedEventAnalyticsPlatform::LogInterstitialAdShowFailedEvent(std::string_view, std::string_view,
                                                                   AdFailReason adFailReason) {
  // The reason travels as the text ToString gives, not as the enum's number.
  Begin()
      .Add(AdFailReasonParamName, engine::Value(std::string(Core::Ads::ToString(adFailReason))))
      .Send(InterstitialAdShowFailedKey);
}
void NamedEventAnalyticsPlatform::LogInterstitialAdClickedEvent(std::string_view, std::string_view) {
  LogGenericEvent(InterstitialAdClickedKey);
}
void NamedEventAnalyticsPlatform::LogInterstitialMissedOpportunityEvent(std::string_view, std::string_view) {
  LogGenericEvent(InterstitialMissedOpportunity);
}
void NamedEventAnalyticsPlatform::LogInterstitialAdImpressionEvent(std::string_view, std::string_view,
                                                                   const AdInfo& adInfo) {
  Begin().AddImpression(adInfo).Send(InterstitialAdImpressionKey);
}
void NamedEventAnalyticsPlatform::LogRewardedAdLoadRequestedEvent(std::string_view, std::string_view) {
  LogGenericEvent(RewardedAdLoadRequestedKey);
}
void NamedEventAnalyticsPlatform::LogRewardedAdLoadedEvent(std::string_view, std::string_view) {
  LogGenericEvent(RewardedAdLoadedKey);
}
void NamedEventAnalyticsPlatform::LogRewardedAdShownEvent(std::string_view, std::string_view,
                                                          std::string_view origin) {
  Begin().Add(AdOriginParamName, engine::Value(std::string(origin))).Send(RewardedAdShownKey);
}
void NamedEventAnalyticsPlatform::LogRewardedAdShowFailedEvent(std::string_view, std::string_view,
                                                               std::string_view origin,
                                                               AdFailReason adFailReason) {
  // Origin goes before the reason, so the origin is the first parameter in each rewarded event
  // that carries one.
  Begin()
      .Add(AdOriginParamName, engine::Value(std::string(origin)))
      .Add(AdFailReasonParamName, engine::Value(std::string(Core::Ads::ToString(adFailReason))))
      .Send(RewardedAdShowFailedKey);
}
void NamedEventAnalyticsPlatform::LogRewardedAdRewardEarnedEvent(std::string_view, std::string_view,
                                                                 std::string_view origin) {
  Begin().Add(AdOriginParamName, engine::Value(std::string(origin))).Send(RewardedAdRewardEarnedKey);
}
void NamedEventAnalyticsPlatform::LogRewardedMissedOpportunityEvent(std::string_view, std::string_view,
                                                                    std::string_view origin) {
  Begin().Add(AdOriginParamName, engine::Value(std::string(origin))).Send(RewardedMissedOpportunity);
}
void NamedEventAnalyticsPlatform::LogRewardedAdImpressionEvent(std::string_view, std::string_view,
                                                               std::string_view origin,
                                                               const AdInfo& adInfo) {
  // Four parameters in all: the origin, then the three that AddImpression appends.
  Begin()
      .Add(AdOriginParamName, engine::Value(std::string(origin)))
      .AddImpression(adInfo)
      .Send(RewardedAdImpressionKey);
}

}  // namespace Orvane::MarketingSDK::Production::Analytics
