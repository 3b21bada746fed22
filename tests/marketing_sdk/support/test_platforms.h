/*
 * Supplies platforms that contact no outside service, so a test can see what the SDK asks of them
 * and choose what they report back. The SDK creates them by registered name, so tests reach the
 * instances through static members: a list for analytics, and the latest instance for ads,
 * attribution and consent. Constructors fill these and destructors clear them, so such a pointer
 * must not be kept beyond the platform's life. Requests from the SDK end up as text lines or
 * counters, while the Report, Finish and Answer methods pass results to the base classes.
 * RegisterTestPlatforms has to run before settings name any of these platforms.
 */
#pragma once
// Platforms for the SDK tests, registered under "Tests.*" names: an analytics platform that
// records every call (and starts only when told), an ad platform the test drives by hand, an
// attribution platform and a consent platform that record what they are asked.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/number_text.h"
#include "marketing_sdk/core/ads/ad_platform_base.h"
#include "marketing_sdk/core/analytics/analytics_platform_base.h"
#include "marketing_sdk/core/app_tracking/app_group_platform_base.h"
#include "marketing_sdk/core/app_tracking/app_tracking_platform_base.h"
#include "marketing_sdk/core/consent/gdpr_platform_base.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::testing {

using Core::Ads::AdFailReason;
using Core::Ads::AdInfo;
using Core::Analytics::EventParameters;
using Core::Analytics::LevelStatus;

// Every analytics call as "Operation(arg, arg, ...)".
class RecordingAnalyticsPlatform : public Core::Analytics::AnalyticsPlatformBase {
 public:
  // Both names sit in the shared base but are registered for the two derived classes, since this
  // class needs a third constructor argument.
  static constexpr const char* ReadyName = "Tests.RecordingAnalyticsPlatform";
  static constexpr const char* LateName = "Tests.LateAnalyticsPlatform";
  // Instances in order of creation. It is a list because settings can name several analytics
  // platforms at once.
  static inline std::vector<RecordingAnalyticsPlatform*> live;

  RecordingAnalyticsPlatform(Core::MarketingSDK& host, const Core::Settings& settings, bool startsAtOnce)
      : AnalyticsPlatformBase(host, settings), _startsAtOnce(startsAtOnce) {
    // The number is taken before this instance joins the list, so the first is Recording0 and the
    // second Recording1.
    SetPlatformID("Recording" + std::to_string(live.size()));
    live.push_back(this);
  }
  ~RecordingAnalyticsPlatform() override { std::erase(live, this); }

  // Makes the base class's completion step callable from a test, which decides when a late
  // platform becomes ready.
  void Finish() { InitializeFinished(); }

  void Initialize(bool sharable) override {
    // Recorded before start-up is reported as finished, so calls the SDK makes in response appear
    // after Initialize in the list.
    calls.push_back("Initialize(" + engine::ToInvariant(sharable) + ")");
    if (_startsAtOnce) InitializeFinished();
  }
  void DataSharableChanged(bool sharable) override {
    calls.push_back("DataSharableChanged(" + engine::ToInvariant(sharable) + ")");
  }
  void OnApplicationPause(bool paused) override {
    calls.push_back("Pause(" + engine::ToInvariant(paused) + ")");
  }
  void SetUserProperty(std::string_view n, std::string_view v) override { Add("SetUserProperty", {n, v}); }
  void LogGenericEvent(std::string_view key) override { Add("LogGenericEvent", {key}); }
  void LogGenericEventWithParams(std::string_view key, EventParameters p) override {
    std::vector<std::string> args{std::string(key)};
    // Values are turned into text at once, so nothing of the caller's parameters is kept. A
    // parameter Count of 3 on the key Tap reads 'LogGenericEventWithParams(Tap, Count=3)'.
    for (const auto& e : p) args.push_back(e.name + "=" + engine::ToText(e.value));
    AddAll("LogGenericEventWithParams", args);
  }
  void LogLevelEvent(int32_t index, std::string_view id, LevelStatus status, std::optional<float> time,
                     EventParameters p) override {
    // A missing time is written as 'none', which keeps it distinct from a time of 0. The last
    // argument is the number of parameters, not their content, so no time and two parameters end
    // the line with 'none, 2)'.
    AddAll("LogLevelEvent", {std::to_string(index), std::string(id), Core::Analytics::ToString(status),
                             time ? engine::ToInvariant(*time) : "none", std::to_string(p.size())});
  }
  // From here on the recorded operation is shorter than the method's name, without 'Log', 'Ad' and
  // 'Event'. Tests have to search for the short form, such as 'BannerLoadRequested'.
  void LogBannerAdLoadRequestedEvent(std::string_view p, std::string_view u) override {
    Add("BannerLoadRequested", {p, u});
  }
  void LogBannerAdLoadedEvent(std::string_view p, std::string_view u) override {
    Add("BannerLoaded", {p, u});
  }
  void LogBannerAdShownEvent(std::string_view p, std::string_view u) override { Add("BannerShown", {p, u}); }
  void LogBannerAdClickedEvent(std::string_view p, std::string_view u) override {
    Add("BannerClicked", {p, u});
  }
  // The AdInfo is ignored here and in the rewarded impression; only the interstitial impression
  // records something from it.
  void LogBannerAdImpressionEvent(std::string_view p, std::string_view u, const AdInfo&) override {
    Add("BannerImpression", {p, u});
  }
  void LogInterstitialAdLoadRequestedEvent(std::string_view p, std::string_view u) override {
    Add("InterstitialLoadRequested", {p, u});
  }
  void LogInterstitialAdLoadedEvent(std::string_view p, std::string_view u) override {
    Add("InterstitialLoaded", {p, u});
  }
  void LogInterstitialAdShownEvent(std::string_view p, std::string_view u) override {
    Add("InterstitialShown", {p, u});
  }
  void LogInterstitialAdShowFailedEvent(std::string_view p, std::string_view u, AdFailReason r) override {
    // The reason is recorded as its text, so a test can tell one failure from another and not just
    // that a show failed.
    Add("InterstitialShowFailed", {p, u, Core::Ads::ToString(r)});
  }
  void LogInterstitialAdClickedEvent(std::string_view p, std::string_view u) override {
    Add("InterstitialClicked", {p, u});
  }
  void LogInterstitialMissedOpportunityEvent(std::string_view p, std::string_view u) override {
    Add("InterstitialMissed", {p, u});
  }
  void LogInterstitialAdImpressionEvent(std::string_view p, std::string_view u, const AdInfo& i) override {
    // Adds the network's name as a third argument, which shows that the AdInfo reached the
    // platform.
    Add("InterstitialImpression", {p, u, i.NetworkName});
  }
  void LogRewardedAdLoadRequestedEvent(std::string_view p, std::string_view u) override {
    Add("RewardedLoadRequested", {p, u});
  }
  void LogRewardedAdLoadedEvent(std::string_view p, std::string_view u) override {
    Add("RewardedLoaded", {p, u});
  }
  void LogRewardedAdShownEvent(std::string_view p, std::string_view u, std::string_view o) override {
    // The rewarded show, failure, reward and missed calls and the impression carry a third text
    // argument, recorded in the order received.
    Add("RewardedShown", {p, u, o});
  }
  void LogRewardedAdShowFailedEvent(std::string_view p, std::string_view u, std::string_view o,
                                    AdFailReason r) override {
    Add("RewardedShowFailed", {p, u, o, Core::Ads::ToString(r)});
  }
  void LogRewardedAdRewardEarnedEvent(std::string_view p, std::string_view u, std::string_view o) override {
    // This is recorded as 'RewardEarned', so a search for the prefix 'Rewarded' does not return
    // it.
    Add("RewardEarned", {p, u, o});
  }
  void LogRewardedMissedOpportunityEvent(std::string_view p, std::string_view u,
                                         std::string_view o) override {
    Add("RewardedMissed", {p, u, o});
  }
  void LogRewardedAdImpressionEvent(std::string_view p, std::string_view u, std::string_view o,
                                    const AdInfo&) override {
    Add("RewardedImpression", {p, u, o});
  }

  // Calls whose text starts with prefix.
  std::vector<std::string> Calls(std::string_view prefix) const {
    // The match is on plain text from the start, so 'LogGenericEvent' also returns the
    // 'LogGenericEventWithParams' calls. Ending the prefix with '(' limits it to one operation.
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.starts_with(prefix)) out.push_back(c);
    return out;
  }

  // In the order received. It is public, so a test can clear it between steps.
  std::vector<std::string> calls;

 private:
  // Takes views so that callers need not build strings, and copies them before the call returns,
  // so the views only have to last that long.
  void Add(const char* op, std::initializer_list<std::string_view> args) {
    std::vector<std::string> a;
    for (auto s : args) a.emplace_back(s);
    AddAll(op, a);
  }
  void AddAll(const char* op, const std::vector<std::string>& args) {
    std::string text = std::string(op) + "(";
    // Puts a separator before each argument but the first. Arguments are not escaped, so one that
    // contains ', ' reads like two.
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    calls.push_back(text + ")");
  }
  bool _startsAtOnce;
};

// Platforms are registered by type and built from the host and settings alone, so the choice of
// starting at once is fixed by having a class for each.
class ReadyAnalyticsPlatform : public RecordingAnalyticsPlatform {
 public:
  ReadyAnalyticsPlatform(Core::MarketingSDK& host, const Core::Settings& settings)
      : RecordingAnalyticsPlatform(host, settings, true) {}
};
// Stays uninitialised after Initialize until the test calls Finish, for checking what the SDK does
// with events in the meantime.
class LateAnalyticsPlatform : public RecordingAnalyticsPlatform {
 public:
  LateAnalyticsPlatform(Core::MarketingSDK& host, const Core::Settings& settings)
      : RecordingAnalyticsPlatform(host, settings, false) {}
};

// An ad platform the test drives: it reports whatever the test tells it to.
class ScriptedAdPlatform : public Core::Ads::AdPlatformBase {
 public:
  static constexpr const char* Name = "Tests.ScriptedAdPlatform";
  // The newest instance, or null when it has been destroyed.
  static inline ScriptedAdPlatform* last = nullptr;

  ScriptedAdPlatform(Core::MarketingSDK& host, const Core::Settings& settings)
      : AdPlatformBase(host, settings) {
    SetPlatformID("Scripted");
    last = this;
  }
  ~ScriptedAdPlatform() override {
    // Cleared only if it still points here. If a new platform is created before the old one is
    // destroyed, the old destructor must leave the new pointer alone.
    if (last == this) last = nullptr;
  }

  void Initialize(bool) override { InitializeFinished(); }
  void DataSharableChanged(bool) override {}
  // Load and show requests are only counted. Nothing completes by itself: the SDK hears of a
  // result when the test calls the matching Report method.
  void LoadBanner() override { ++bannerLoads; }
  void ShowBanner() override { ++bannerShows; }
  void HideBanner() override {}
  float GetBannerHeight() override { return 0.0f; }
  void LoadInterstitial() override { ++interstitialLoads; }
  // True from the start; a test sets the flag to false to take the path where no interstitial is
  // ready. Rewarded ads have no such switch and are always available.
  bool IsInterstitialAvailable() override { return hasInterstitial; }
  void ShowInterstitial() override { ++interstitialShows; }
  void LoadRewarded() override { ++rewardedLoads; }
  bool IsRewardedAvailable() override { return true; }
  void ShowRewarded() override { ++rewardedShows; }

  // What a real platform would report.
  void ReportInterstitialLoaded(bool ok) { InterstitialLoadFinished("unit", ok); }
  // Passing false reports a show that failed, through the same base call as a normal close.
  void ReportInterstitialClosed(bool ok) { InterstitialShowFinished("unit", ok); }
  void ReportInterstitialMissed() { InterstitialMissedOpportunity("unit"); }
  void ReportInterstitialShowed() { InterstitialShowed("unit"); }
  void ReportInterstitialImpression() {
    // The values are constants, so tests can compare against literals; the unit is the same 'unit'
    // that the other reports use.
    InterstitialImpression("unit", AdInfo("unit", "Net", "place", "c", 0.25));
  }
  void ReportRewardedLoaded(bool ok) { RewardedLoadFinished("unit", ok); }
  void ReportRewardedMissed() { RewardedMissedOpportunity("unit"); }
  void ReportRewardedShowed() { RewardedShowed("unit"); }
  // The two flags are independent, so a test can close an ad that was shown properly but earned no
  // reward.
  void ReportRewardedClosed(bool ok, bool earned) { RewardedShowFinished("unit", ok, earned); }
  void ReportBannerLoaded(bool ok) { BannerLoadFinished("unit", ok); }
  // Opens the base class's tablet check to tests.
  bool Tablet() const { return IsTablet(); }

  // These count requests made by the SDK, not ads that loaded or were shown.
  int bannerLoads = 0, bannerShows = 0, interstitialLoads = 0, interstitialShows = 0, rewardedLoads = 0,
      rewardedShows = 0;
  bool hasInterstitial = true;
};

// Records the attribution calls as text.
class RecordingAppTrackingPlatform : public Core::AppTracking::AppTrackingPlatformBase {
 public:
  static constexpr const char* Name = "Tests.RecordingAppTrackingPlatform";
  static inline RecordingAppTrackingPlatform* last = nullptr;

  RecordingAppTrackingPlatform(Core::MarketingSDK& host, const Core::Settings& settings)
      : AppTrackingPlatformBase(host, settings) {
    last = this;
  }
  ~RecordingAppTrackingPlatform() override {
    if (last == this) last = nullptr;
  }
  void Initialize(bool) override {
    calls.push_back("Initialize");
    // Marks the platform as initialised before Initialize returns, so there is no waiting state to
    // test with this one.
    SetIsInitialized(true);
  }
  void DataSharableChanged(bool s) override {
    calls.push_back("DataSharableChanged(" + engine::ToInvariant(s) + ")");
  }
  void TrackEvent(std::string_view token) override {
    calls.push_back("TrackEvent(" + std::string(token) + ")");
  }
  Core::AppTracking::TrackResult TrackRevenueEvent(std::string_view p, double revenue, std::string_view,
                                                   std::string_view, std::string_view) override {
    // Only the first argument and the revenue are recorded; the other three texts are dropped, so
    // a test cannot check them here.
    calls.push_back("TrackRevenueEvent(" + std::string(p) + ", " + engine::ToInvariant(revenue) + ")");
    return {};
  }
  void UpdateConversionValue(int32_t v) override {
    calls.push_back("UpdateConversionValue(" + std::to_string(v) + ")");
  }
  void ShowATTDialogOrGetStatus(std::function<void(Core::AppTracking::ATTStatus)> cb) override {
    // Answers before returning, so the caller must be ready for the callback during its own call.
    // The check matters because calling an empty std::function throws. The request itself is not
    // recorded.
    if (cb) cb(Core::AppTracking::ATTStatus::Authorized);
  }
  Core::AppTracking::ATTStatus GetATTStatus() override { return Core::AppTracking::ATTStatus::Authorized; }

  std::vector<std::string> calls;
};

// A consent platform that answers with whatever the test set, at once or when told.
class ScriptedGDPRPlatform : public Core::GDPR::GDPRPlatformBase {
 public:
  static constexpr const char* Name = "Tests.ScriptedGDPRPlatform";
  // Static because it has to be set before the SDK creates the platform and calls Initialize.
  static inline std::optional<Core::GDPR::GDPRComplianceResult> answer;  // none: wait for Answer()
  static inline ScriptedGDPRPlatform* last = nullptr;
  // Counts across instances and survives their destruction, so a test can see whether a second SDK
  // start asked for consent again.
  static inline int initializeCalls = 0;

  ScriptedGDPRPlatform(Core::MarketingSDK& host, const Core::Settings& settings)
      : GDPRPlatformBase(host, settings) {
    last = this;
  }
  ~ScriptedGDPRPlatform() override {
    if (last == this) last = nullptr;
  }
  void Initialize() override {
    ++initializeCalls;
    // With an answer set, the result is sent from within Initialize. With none, consent stays open
    // until the test calls Answer.
    if (answer) SendGdprComplianceResult(*answer);
  }
  // Sends the result for this instance only and leaves the static answer as it was, so a platform
  // created later does not repeat it.
  void Answer(Core::GDPR::GDPRComplianceResult r) { SendGdprComplianceResult(r); }
};

// An app-group store of its own (not sharing the local preferences).
class MemoryAppGroupPlatform : public Core::AppGroup::AppGroupPlatformBase {
 public:
  static constexpr const char* Name = "Tests.MemoryAppGroupPlatform";
  using AppGroupPlatformBase::AppGroupPlatformBase;
  void Initialize() override {}
  std::vector<std::string> GetKeys() override {
    // The keys come out sorted, because values is a std::map, and not in the order they were
    // stored.
    std::vector<std::string> keys;
    for (const auto& [k, v] : values) keys.push_back(k);
    return keys;
  }
  bool SetValue(std::string_view key, std::string_view value) override {
    // Overwrites an earlier value for the same key and never reports failure.
    values[std::string(key)] = std::string(value);
    return true;
  }
  std::optional<std::string> GetValue(std::string_view key) override {
    const auto it = values.find(std::string(key));
    // An absent key gives nullopt, while a key stored with empty text gives an empty string, so
    // the two stay distinct.
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  // Removing a key that is not there does nothing.
  void Remove(std::string_view key) override { values.erase(std::string(key)); }
  void RemoveAll() override { values.clear(); }
  // Belongs to the instance, so a newly created platform starts empty. It is public, so tests can
  // fill or inspect it directly.
  std::map<std::string, std::string> values;
};

// SdkTest::SetUp runs this before each test. Registration ties each name to a base type and a
// concrete type, so the name in a settings field has to belong to a platform of that field's kind.
inline void RegisterTestPlatforms() {
  Core::GenericUtilities::RegisterSettingsPlatform<Core::AppGroup::AppGroupPlatformBase,
                                                   MemoryAppGroupPlatform>(MemoryAppGroupPlatform::Name);
  using Core::GenericUtilities;
  // The Ready and Late names are tied to their classes here; swapping them would change when the
  // SDK's analytics become ready.
  GenericUtilities::RegisterPlatform<Core::Analytics::AnalyticsPlatformBase, ReadyAnalyticsPlatform>(
      RecordingAnalyticsPlatform::ReadyName);
  GenericUtilities::RegisterPlatform<Core::Analytics::AnalyticsPlatformBase, LateAnalyticsPlatform>(
      RecordingAnalyticsPlatform::LateName);
  GenericUtilities::RegisterPlatform<Core::Ads::AdPlatformBase, ScriptedAdPlatform>(ScriptedAdPlatform::Name);
  GenericUtilities::RegisterPlatform<Core::AppTracking::AppTrackingPlatformBase,
                                     RecordingAppTrackingPlatform>(RecordingAppTrackingPlatform::Name);
  GenericUtilities::RegisterPlatform<Core::GDPR::GDPRPlatformBase, ScriptedGDPRPlatform>(
      ScriptedGDPRPlatform::Name);
  // Statics outlive a test, so both are put back here. By default consent is therefore answered at
  // once with Unknown; a test that wants to hold the answer back clears it after SetUp and before
  // creating the SDK.
  ScriptedGDPRPlatform::answer = Core::GDPR::GDPRComplianceResult::Unknown;
  ScriptedGDPRPlatform::initializeCalls = 0;
}

}  // namespace Orvane::MarketingSDK::testing
