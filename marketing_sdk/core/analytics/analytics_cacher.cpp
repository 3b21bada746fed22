#include "marketing_sdk/core/analytics/analytics_cacher.h"

#include <fmt/format.h>

#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Core::Analytics {
namespace {

constexpr const char* kOperationNames[] = {
    "SetUserProperty",
    "LogGenericEvent",
    "LogGenericEventWithParams",
    "LogLevelEvent",
    "LogBannerAdLoadRequestedEvent",
    "LogBannerAdLoadedEvent",
    "LogBannerAdShownEvent",
    "LogBannerAdClickedEvent",
    "LogBannerAdImpressionEvent",
    "LogInterstitialAdLoadRequestedEvent",
    "LogInterstitialAdLoadedEvent",
    "LogInterstitialAdShownEvent",
    "LogInterstitialAdShowFailedEvent",
    "LogInterstitialAdClickedEvent",
    "LogInterstitialMissedOpportunityEvent",
    "LogInterstitialAdImpressionEvent",
    "LogRewardedAdLoadRequestedEvent",
    "LogRewardedAdLoadedEvent",
    "LogRewardedAdShownEvent",
    "LogRewardedAdShowFailedEvent",
    "LogRewardedAdRewardEarnedEvent",
    "LogRewardedMissedOpportunityEvent",
    "LogRewardedAdImpressionEvent",
};

constexpr std::string_view kMaxRecordLine = "Max record count reached at {0}, discarding analytic event for method : {1}";
constexpr std::string_view kApplyLine = "Applying cached data to analytics platform : {0} with {1} records.";
constexpr std::string_view kAddTag = "AddMethodToCache";
constexpr std::string_view kApplyTag = "ApplyCachedDataToPlatform";

using Op = AnalyticsOperation;

}  // namespace

const char* ToString(AnalyticsOperation operation) { return kOperationNames[static_cast<size_t>(operation)]; }

AnalyticsCacher::AnalyticsCacher(MarketingSDK& monoHandler, const Core::Settings& settings)
    : AnalyticsPlatformBase(monoHandler, settings) {
  SetPlatformID(std::string(CacherPlatformID));
}

CacheData* AnalyticsCacher::AddMethodToCache(AnalyticsOperation operation) {
  if (_cacheDataList.size() >= static_cast<size_t>(MaxRecordCount)) {
    if (SDKLog::IsEnabled(LogLevel::Info))
      SDKLog::Info(fmt::format(fmt::runtime(kMaxRecordLine), _cacheDataList.size(), ToString(operation)), kAddTag);
    return nullptr;
  }
  CacheData& record = _cacheDataList.emplace_back();
  record.operation = operation;
  return &record;
}

void AnalyticsCacher::AddTexts(AnalyticsOperation operation, std::string_view a, std::string_view b,
                               std::string_view c) {
  if (CacheData* r = AddMethodToCache(operation)) {
    r->texts[0].assign(a);
    r->texts[1].assign(b);
    r->texts[2].assign(c);
  }
}

void AnalyticsCacher::SetUserProperty(std::string_view propertyName, std::string_view value) {
  AddTexts(Op::SetUserProperty, propertyName, value);
}
void AnalyticsCacher::LogGenericEvent(std::string_view key) { AddTexts(Op::LogGenericEvent, key); }
void AnalyticsCacher::LogGenericEventWithParams(std::string_view key, EventParameters parameters) {
  if (CacheData* r = AddMethodToCache(Op::LogGenericEventWithParams)) {
    r->texts[0].assign(key);
    r->parameters.assign(parameters.begin(), parameters.end());
  }
}
void AnalyticsCacher::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                                    std::optional<float> time, EventParameters parameters) {
  if (CacheData* r = AddMethodToCache(Op::LogLevelEvent)) {
    r->number = levelProgressIndex;
    r->texts[0].assign(levelID);
    r->status = static_cast<int32_t>(status);
    r->time = time;
    r->parameters.assign(parameters.begin(), parameters.end());
  }
}
void AnalyticsCacher::LogBannerAdLoadRequestedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogBannerAdLoadRequestedEvent, p, u);
}
void AnalyticsCacher::LogBannerAdLoadedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogBannerAdLoadedEvent, p, u);
}
void AnalyticsCacher::LogBannerAdShownEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogBannerAdShownEvent, p, u);
}
void AnalyticsCacher::LogBannerAdClickedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogBannerAdClickedEvent, p, u);
}
void AnalyticsCacher::LogBannerAdImpressionEvent(std::string_view p, std::string_view u, const AdInfo& info) {
  if (CacheData* r = AddMethodToCache(Op::LogBannerAdImpressionEvent)) {
    r->texts[0].assign(p);
    r->texts[1].assign(u);
    r->adInfo = info;
  }
}
void AnalyticsCacher::LogInterstitialAdLoadRequestedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogInterstitialAdLoadRequestedEvent, p, u);
}
void AnalyticsCacher::LogInterstitialAdLoadedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogInterstitialAdLoadedEvent, p, u);
}
void AnalyticsCacher::LogInterstitialAdShownEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogInterstitialAdShownEvent, p, u);
}
void AnalyticsCacher::LogInterstitialAdShowFailedEvent(std::string_view p, std::string_view u, AdFailReason reason) {
  if (CacheData* r = AddMethodToCache(Op::LogInterstitialAdShowFailedEvent)) {
    r->texts[0].assign(p);
    r->texts[1].assign(u);
    r->number = static_cast<int32_t>(reason);
  }
}
void AnalyticsCacher::LogInterstitialAdClickedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogInterstitialAdClickedEvent, p, u);
}
void AnalyticsCacher::LogInterstitialMissedOpportunityEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogInterstitialMissedOpportunityEvent, p, u);
}
void AnalyticsCacher::LogInterstitialAdImpressionEvent(std::string_view p, std::string_view u, const AdInfo& info) {
  if (CacheData* r = AddMethodToCache(Op::LogInterstitialAdImpressionEvent)) {
    r->texts[0].assign(p);
    r->texts[1].assign(u);
    r->adInfo = info;
  }
}
void AnalyticsCacher::LogRewardedAdLoadRequestedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogRewardedAdLoadRequestedEvent, p, u);
}
void AnalyticsCacher::LogRewardedAdLoadedEvent(std::string_view p, std::string_view u) {
  AddTexts(Op::LogRewardedAdLoadedEvent, p, u);
}
void AnalyticsCacher::LogRewardedAdShownEvent(std::string_view p, std::string_view u, std::string_view origin) {
  AddTexts(Op::LogRewardedAdShownEvent, p, u, origin);
}
void AnalyticsCacher::LogRewardedAdShowFailedEvent(std::string_view p, std::string_view u, std::string_view origin,
                                                   AdFailReason reason) {
  if (CacheData* r = AddMethodToCache(Op::LogRewardedAdShowFailedEvent)) {
    r->texts[0].assign(p);
    r->texts[1].assign(u);
    r->texts[2].assign(origin);
    r->number = static_cast<int32_t>(reason);
  }
}
void AnalyticsCacher::LogRewardedAdRewardEarnedEvent(std::string_view p, std::string_view u, std::string_view origin) {
  AddTexts(Op::LogRewardedAdRewardEarnedEvent, p, u, origin);
}
void AnalyticsCacher::LogRewardedMissedOpportunityEvent(std::string_view p, std::string_view u,
                                                        std::string_view origin) {
  AddTexts(Op::LogRewardedMissedOpportunityEvent, p, u, origin);
}
void AnalyticsCacher::LogRewardedAdImpressionEvent(std::string_view p, std::string_view u, std::string_view origin,
                                                   const AdInfo& info) {
  if (CacheData* r = AddMethodToCache(Op::LogRewardedAdImpressionEvent)) {
    r->texts[0].assign(p);
    r->texts[1].assign(u);
    r->texts[2].assign(origin);
    r->adInfo = info;
  }
}

void AnalyticsCacher::ApplyCachedDataToPlatform(AnalyticsPlatformBase& platformInstance) const {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kApplyLine), platformInstance.PlatformID(), _cacheDataList.size()), kApplyTag);
  for (const CacheData& record : _cacheDataList) Replay(record, platformInstance);
}

void AnalyticsCacher::Replay(const CacheData& r, AnalyticsPlatformBase& p) {
  const auto& [a, b, c] = r.texts;
  static const AdInfo kNoInfo;
  const AdInfo& info = r.adInfo ? *r.adInfo : kNoInfo;
  const auto reason = static_cast<AdFailReason>(r.number);
  switch (r.operation) {
    case Op::SetUserProperty: return p.SetUserProperty(a, b);
    case Op::LogGenericEvent: return p.LogGenericEvent(a);
    case Op::LogGenericEventWithParams: return p.LogGenericEventWithParams(a, r.parameters);
    case Op::LogLevelEvent:
      return p.LogLevelEvent(r.number, a, static_cast<LevelStatus>(r.status), r.time, r.parameters);
    case Op::LogBannerAdLoadRequestedEvent: return p.LogBannerAdLoadRequestedEvent(a, b);
    case Op::LogBannerAdLoadedEvent: return p.LogBannerAdLoadedEvent(a, b);
    case Op::LogBannerAdShownEvent: return p.LogBannerAdShownEvent(a, b);
    case Op::LogBannerAdClickedEvent: return p.LogBannerAdClickedEvent(a, b);
    case Op::LogBannerAdImpressionEvent: return p.LogBannerAdImpressionEvent(a, b, info);
    case Op::LogInterstitialAdLoadRequestedEvent: return p.LogInterstitialAdLoadRequestedEvent(a, b);
    case Op::LogInterstitialAdLoadedEvent: return p.LogInterstitialAdLoadedEvent(a, b);
    case Op::LogInterstitialAdShownEvent: return p.LogInterstitialAdShownEvent(a, b);
    case Op::LogInterstitialAdShowFailedEvent: return p.LogInterstitialAdShowFailedEvent(a, b, reason);
    case Op::LogInterstitialAdClickedEvent: return p.LogInterstitialAdClickedEvent(a, b);
    case Op::LogInterstitialMissedOpportunityEvent: return p.LogInterstitialMissedOpportunityEvent(a, b);
    case Op::LogInterstitialAdImpressionEvent: return p.LogInterstitialAdImpressionEvent(a, b, info);
    case Op::LogRewardedAdLoadRequestedEvent: return p.LogRewardedAdLoadRequestedEvent(a, b);
    case Op::LogRewardedAdLoadedEvent: return p.LogRewardedAdLoadedEvent(a, b);
    case Op::LogRewardedAdShownEvent: return p.LogRewardedAdShownEvent(a, b, c);
    case Op::LogRewardedAdShowFailedEvent: return p.LogRewardedAdShowFailedEvent(a, b, c, reason);
    case Op::LogRewardedAdRewardEarnedEvent: return p.LogRewardedAdRewardEarnedEvent(a, b, c);
    case Op::LogRewardedMissedOpportunityEvent: return p.LogRewardedMissedOpportunityEvent(a, b, c);
    case Op::LogRewardedAdImpressionEvent: return p.LogRewardedAdImpressionEvent(a, b, c, info);
  }
}

}  // namespace Orvane::MarketingSDK::Core::Analytics
