/*
 * Turns each analytics call into a compact record that can be played back later. Texts are
 * appended to one character buffer, ad infos and parameter lists to side vectors, and the record
 * keeps only offsets and indexes into them. Replay resolves these back into arguments and picks
 * the platform method by operation. Applying leaves the records in place, and only Clear drops
 * them, together with the stores they point into.
 */
#include "marketing_sdk/core/analytics/analytics_cacher.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Core::Analytics {
namespace {

// Indexed by the enumerator's value, so the order must match AnalyticsOperation exactly:
// LogLevelEvent has value 3 and takes the fourth entry. A new operation needs a name at the same
// position here and a case in Replay.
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

// Formatted through fmt::runtime, which skips the compile-time check, so the placeholders must be
// kept in step with the arguments by hand.
constexpr std::string_view kMaxRecordLine =
    "Max record count reached at {0}, discarding analytic event for method : {1}";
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

// Recording is on the path of every call made before a platform starts: the common case stays
// inline, the full list and the text store's growth are out of line.
inline CacheData* AnalyticsCacher::AddMethodToCache(AnalyticsOperation operation) {
  // Checked before appending, so the list stops at MaxRecordCount: with 8192 records held, the
  // next call is dropped and the earlier ones stay.
  if (_cacheDataList.size() >= static_cast<size_t>(MaxRecordCount)) [[unlikely]] {
    ReportFull(operation);
    return nullptr;
  }
  // The returned pointer refers into the vector and is good only until the next append, so callers
  // fill the record at once.
  CacheData& record = _cacheDataList.emplace_back();
  record.operation = operation;
  return &record;
}

void AnalyticsCacher::ReportFull(AnalyticsOperation operation) const {
  // Testing the level first avoids formatting a message that would not be logged.
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kMaxRecordLine), _cacheDataList.size(), ToString(operation)),
                 kAddTag);
}

// Places the three texts back to back in the store. On an empty store, "level", "easy" and an
// empty third text get the offset and length pairs {0,5}, {5,4} and {9,0}, and _textSize becomes
// 9.
CacheData* AnalyticsCacher::AddTexts(AnalyticsOperation operation, std::string_view a, std::string_view b,
                                     std::string_view c) {
  // The record is claimed first, so a call dropped by a full list uses no text space.
  CacheData* r = AddMethodToCache(operation);
  if (!r) return nullptr;
  const size_t total = a.size() + b.size() + c.size();
  // Room for all three texts is made once, so the copies below cannot overrun the buffer.
  if (_textSize + total > _textCapacity) [[unlikely]]
    GrowText(total);
  // Offsets rather than pointers keep older records valid when GrowText moves the buffer. They are
  // 32 bits wide, which bounds the total text size.
  uint32_t offset = static_cast<uint32_t>(_textSize);
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view text = i == 0 ? a : i == 1 ? b : c;
    // An empty view may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!text.empty()) std::memcpy(_texts.get() + offset, text.data(), text.size());
    r->texts[i] = {offset, static_cast<uint32_t>(text.size())};
    offset += static_cast<uint32_t>(text.size());
  }
  _textSize = offset;
  return r;
}

void AnalyticsCacher::GrowText(size_t more) {
  // Doubling keeps repeated growth cheap, and the sum covers a text too long for that: with
  // capacity 1024, 1000 bytes used and 3000 more, the maximum of 2048, 4000 and 1024 is 4000.
  const size_t capacity = std::max({_textCapacity * 2, _textSize + more, size_t{1024}});
  // The bytes can stay uninitialized because only the first _textSize of them are read.
  auto grown = std::make_unique_for_overwrite<char[]>(capacity);
  // On the first growth there is no old buffer to copy from. Otherwise the copy must come before
  // the move below, which frees it.
  if (_textSize > 0) std::memcpy(grown.get(), _texts.get(), _textSize);
  _texts = std::move(grown);
  _textCapacity = capacity;
}

void AnalyticsCacher::Clear() {
  // All the stores are reset together, since records hold positions in them and new records count
  // from 0 again.
  _cacheDataList.clear();
  _textSize = 0;
  _adInfos.clear();
  _parameterLists.clear();
}

void AnalyticsCacher::RecordParameters(CacheData& record, EventParameters parameters) {
  // A present but empty list passes this test and is stored as an empty vector, which lets Replay
  // tell it from an absent one.
  if (IsAbsent(parameters)) return;
  // Taken before the append, so the size is the index the new list will get.
  record.parameters = static_cast<int32_t>(_parameterLists.size());
  _parameterLists.emplace_back(parameters.begin(), parameters.end());
}

void AnalyticsCacher::SetUserProperty(std::string_view propertyName, std::string_view value) {
  AddTexts(Op::SetUserProperty, propertyName, value);
}
void AnalyticsCacher::LogGenericEvent(std::string_view key) { AddTexts(Op::LogGenericEvent, key); }
void AnalyticsCacher::LogGenericEventWithParams(std::string_view key, EventParameters parameters) {
  // A null record means the list was full; the parameters are then skipped too, so no list is
  // stored without an owner.
  if (CacheData* r = AddTexts(Op::LogGenericEventWithParams, key)) {
    RecordParameters(*r, parameters);
  }
}
void AnalyticsCacher::LogLevelEvent(int32_t levelProgressIndex, std::string_view levelID, LevelStatus status,
                                    std::optional<float> time, EventParameters parameters) {
  // The level id goes into the first text slot and the progress index into number; an unset time
  // stays unset.
  if (CacheData* r = AddTexts(Op::LogLevelEvent, levelID)) {
    r->number = levelProgressIndex;
    r->status = static_cast<int32_t>(status);
    r->time = time;
    RecordParameters(*r, parameters);
  }
}

// Name serves as both the method and the enumerator, so the two must be spelled alike.
#define ORVANE_RECORD(Name) \
  void AnalyticsCacher::Name(std::string_view p, std::string_view u) { AddTexts(Op::Name, p, u); }
#define ORVANE_RECORD_ORIGIN(Name)                                                              \
  void AnalyticsCacher::Name(std::string_view p, std::string_view u, std::string_view origin) { \
    AddTexts(Op::Name, p, u, origin);                                                           \
  }
// The index is read before the info is appended, and nothing is appended for a dropped call.
#define ORVANE_RECORD_INFO(Name)                                                           \
  void AnalyticsCacher::Name(std::string_view p, std::string_view u, const AdInfo& info) { \
    if (CacheData* r = AddTexts(Op::Name, p, u)) {                                         \
      r->adInfo = static_cast<int32_t>(_adInfos.size());                                   \
      _adInfos.push_back(info);                                                            \
    }                                                                                      \
  }

ORVANE_RECORD(LogBannerAdLoadRequestedEvent)
ORVANE_RECORD(LogBannerAdLoadedEvent)
ORVANE_RECORD(LogBannerAdShownEvent)
ORVANE_RECORD(LogBannerAdClickedEvent)
ORVANE_RECORD_INFO(LogBannerAdImpressionEvent)
ORVANE_RECORD(LogInterstitialAdLoadRequestedEvent)
ORVANE_RECORD(LogInterstitialAdLoadedEvent)
ORVANE_RECORD(LogInterstitialAdShownEvent)
ORVANE_RECORD(LogInterstitialAdClickedEvent)
ORVANE_RECORD(LogInterstitialMissedOpportunityEvent)
ORVANE_RECORD_INFO(LogInterstitialAdImpressionEvent)
ORVANE_RECORD(LogRewardedAdLoadRequestedEvent)
ORVANE_RECORD(LogRewardedAdLoadedEvent)
ORVANE_RECORD_ORIGIN(LogRewardedAdShownEvent)
ORVANE_RECORD_ORIGIN(LogRewardedAdRewardEarnedEvent)
ORVANE_RECORD_ORIGIN(LogRewardedMissedOpportunityEvent)
#undef ORVANE_RECORD
#undef ORVANE_RECORD_ORIGIN
#undef ORVANE_RECORD_INFO

void AnalyticsCacher::LogInterstitialAdShowFailedEvent(std::string_view p, std::string_view u,
                                                       AdFailReason reason) {
  // The reason shares the number field with the level index; the operation tells Replay which one
  // it holds.
  if (CacheData* r = AddTexts(Op::LogInterstitialAdShowFailedEvent, p, u))
    r->number = static_cast<int32_t>(reason);
}
void AnalyticsCacher::LogRewardedAdShowFailedEvent(std::string_view p, std::string_view u,
                                                   std::string_view origin, AdFailReason reason) {
  if (CacheData* r = AddTexts(Op::LogRewardedAdShowFailedEvent, p, u, origin))
    r->number = static_cast<int32_t>(reason);
}
// Written out because it takes both an origin and an ad info, a combination none of the macros
// covers.
void AnalyticsCacher::LogRewardedAdImpressionEvent(std::string_view p, std::string_view u,
                                                   std::string_view origin, const AdInfo& info) {
  if (CacheData* r = AddTexts(Op::LogRewardedAdImpressionEvent, p, u, origin)) {
    r->adInfo = static_cast<int32_t>(_adInfos.size());
    _adInfos.push_back(info);
  }
}

// The target must not be this cacher itself, because each replayed call would append to the list
// being walked.
void AnalyticsCacher::ApplyCachedDataToPlatform(AnalyticsPlatformBase& platformInstance) const {
  if (SDKLog::IsEnabled(LogLevel::Info))
    SDKLog::Info(fmt::format(fmt::runtime(kApplyLine), platformInstance.PlatformID(), _cacheDataList.size()),
                 kApplyTag);
  for (const CacheData& record : _cacheDataList) Replay(record, platformInstance);
}

void AnalyticsCacher::Replay(const CacheData& r, AnalyticsPlatformBase& p) const {
  // These views point into the text store, so a platform that keeps a text beyond the call has to
  // copy it. Slots the operation did not use come out empty.
  const std::string_view a = Text(r.texts[0]), b = Text(r.texts[1]), c = Text(r.texts[2]);
  // Stands in for records without an ad info, so the reference below can always bind; only the
  // impression cases pass it on.
  static const AdInfo kNoInfo;
  const AdInfo& info = r.adInfo == CacheData::kNone ? kNoInfo : _adInfos[r.adInfo];
  // An absent list stays absent; a present one, even without items, stays present.
  const EventParameters parameters = r.parameters == CacheData::kNone ? EventParameters()
                                     : _parameterLists[r.parameters].empty()
                                         ? NoEventParameters()
                                         : EventParameters(_parameterLists[r.parameters]);
  // Meaningful only for the two show-failed operations; other cases ignore it.
  const auto reason = static_cast<AdFailReason>(r.number);
  // There is no default case, so compilers that warn about unhandled enumerators can point out an
  // operation added without a replay.
  switch (r.operation) {
    case Op::SetUserProperty: return p.SetUserProperty(a, b);
    case Op::LogGenericEvent: return p.LogGenericEvent(a);
    case Op::LogGenericEventWithParams: return p.LogGenericEventWithParams(a, parameters);
    case Op::LogLevelEvent:
      return p.LogLevelEvent(r.number, a, static_cast<LevelStatus>(r.status), r.time, parameters);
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
