/*
 * Checks how the analytics manager passes calls to several platforms, one of which finishes
 * starting late. Calls made before a platform is ready go to its cacher, which replays them in
 * order once the platform reports ready and is then dropped. The first tests follow this path
 * through the manager, including the record sent once for a first session. The last two use a
 * cacher directly and replay it into a platform of their own to check its cap and its records.
 */
#include "marketing_sdk/core/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/player_prefs.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::MarketingSDK;
using Core::Analytics::AnalyticsCacher;
using Core::Analytics::AnalyticsManager;

class AnalyticsManagerTest : public SdkTest {
 protected:
  // Three platforms: the second starts only when told.
  AnalyticsManager& BootThree(bool firstSession = true) {
    // A stored flag makes this a later session; it has to be there before the SDK boots.
    if (!firstSession) engine::PlayerPrefs::SetInt("MarketingSDK_AnalyticsFirstSessionFlag", 1);
    // Slots 0 and 2 get ready on their own, while slot 1 waits for P(1).Finish(). Using the same
    // ready type twice shows that each slot is served separately.
    Boot({{"AnalyticsPlatformTypeName",
           {RecordingAnalyticsPlatform::ReadyName, RecordingAnalyticsPlatform::LateName,
            RecordingAnalyticsPlatform::ReadyName}}});
    return *MarketingSDK::Analytics();
  }
  // Indexes match the slots set up by BootThree, and at() throws for a platform that was not
  // created.
  static RecordingAnalyticsPlatform& P(size_t i) { return *RecordingAnalyticsPlatform::live.at(i); }
  // Keeps the logged events and leaves out SetUserProperty calls, which are checked separately.
  static std::vector<std::string> Events(size_t i) { return P(i).Calls("Log"); }
};

TEST_F(AnalyticsManagerTest, ALatePlatformGetsItsCallsReplayedBeforeTheFirstSessionRecord) {
  // Fixes the time expected in FirstSessionStartTime, written as two digits each for year, month,
  // day and hour: 26, 12, 18 and 00 give 26121800, and the 30 minutes are dropped.
  harness.wallClock().Set(engine::DateTime::FromDate(2026, 12, 18, 0, 30, 0, 0, engine::DateTimeKind::Utc));
  AnalyticsManager& analytics = BootThree();
  analytics.LogGenericEvent("before");  // nobody has started: every platform caches it
  StepFrames(3);                        // analytics starts on the first consent result
  analytics.LogGenericEvent("during");
  // The cached "before" is replayed ahead of the first-session record, and "during" then arrives
  // directly.
  EXPECT_EQ(Events(0), (std::vector<std::string>{"LogGenericEvent(before)", "LogGenericEvent(FirstSession)",
                                                 "LogGenericEvent(during)"}));
  EXPECT_EQ(Events(2), Events(0));
  EXPECT_TRUE(Events(1).empty());
  EXPECT_FALSE(analytics.GetPlatformInitializeStatus(1));
  ASSERT_NE(analytics.GetCacher(1), nullptr);

  // Both cached calls are replayed before this platform's own first-session record, which
  // therefore comes last here but second on the platforms that were ready earlier.
  P(1).Finish();
  EXPECT_EQ(Events(1), (std::vector<std::string>{"LogGenericEvent(before)", "LogGenericEvent(during)",
                                                 "LogGenericEvent(FirstSession)"}));
  EXPECT_EQ(P(1).Calls("SetUserProperty"),
            (std::vector<std::string>{"SetUserProperty(FirstSessionStartTime, 26121800)"}));
  EXPECT_EQ(analytics.GetCacher(1), nullptr);
  EXPECT_TRUE(FindLine("Applying cached data to analytics platform : Recording1 with 2 records.",
                       "ApplyCachedDataToPlatform"));
  // Reporting again replays nothing and sends no second first-session record.
  P(1).Finish();
  // Still the two replayed events and the one record.
  EXPECT_EQ(Events(1).size(), 3u);
}

TEST_F(AnalyticsManagerTest, LaterSessionsSendNoFirstSessionRecord) {
  BootThree(false);
  StepFrames(3);
  // The late platform finishes too, so the loop also covers the record that would follow its
  // replay.
  P(1).Finish();
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(P(i).Calls("LogGenericEvent(FirstSession").empty());
    EXPECT_TRUE(P(i).Calls("SetUserProperty").empty());
  }
}

TEST_F(AnalyticsManagerTest, ArgumentsReachThePlatformsAsGiven) {
  AnalyticsManager& analytics = BootThree(false);
  StepFrames(3);
  // The empty optional reaches the platform as 0.
  analytics.LogLevelEvent(4, "L4", Core::Analytics::LevelStatus::Success, std::nullopt);
  analytics.LogLevelEvent(5, "L5", Core::Analytics::LevelStatus::Fail, 12.5f, "a", engine::Value(1));
  analytics.LogGenericEventWithParams("k", "a", engine::Value(1), "b", engine::Value(std::string("x")), "c",
                                      engine::Value(true));
  EXPECT_EQ(Events(0), (std::vector<std::string>{"LogLevelEvent(4, L4, Success, 0, 0)",
                                                 "LogLevelEvent(5, L5, Fail, 12.5, 1)",
                                                 "LogGenericEventWithParams(k, a=1, b=x, c=True)"}));
  // The late platform gets the same calls from its cacher, copies of the arguments included.
  P(1).Finish();
  EXPECT_EQ(Events(1), Events(0));
}

TEST_F(AnalyticsManagerTest, UserPropertiesReachOnlyInitializedPlatforms) {
  AnalyticsManager& analytics = BootThree(false);
  // Unlike events, a user property is not cached by the manager for platforms that are not ready.
  // "early" therefore reaches nobody, and "name" skips slot 1 even after it finishes.
  analytics.SetUserProperty("early", "1");
  StepFrames(3);
  analytics.SetUserProperty("name", "v");
  P(1).Finish();
  EXPECT_EQ(P(0).Calls("SetUserProperty"), (std::vector<std::string>{"SetUserProperty(name, v)"}));
  EXPECT_TRUE(P(1).Calls("SetUserProperty").empty());
  EXPECT_TRUE(FindLine("Setting user property with name-value 'name' : 'v' ", "SetUserProperty"));
}

TEST_F(AnalyticsManagerTest, IndexesOutOfRangeReadAsNothing) {
  AnalyticsManager& analytics = BootThree(false);
  EXPECT_EQ(analytics.PlatformCount(), 3);
  EXPECT_EQ(*analytics.GetPlatformID(2), "Recording2");
  // The nearest indexes outside the valid range of 0 to 2.
  for (int32_t index : {-1, 3}) {
    EXPECT_EQ(analytics.GetPlatformID(index), nullptr);
    EXPECT_FALSE(analytics.GetPlatformInitializeStatus(index));
  }
}

TEST_F(AnalyticsManagerTest, AnUnknownPlatformNameGetsTheDummyInItsSlot) {
  // The dummy takes the place of the unknown name instead of the slot being skipped, so the
  // indexes still match the settings list.
  Boot({{"AnalyticsPlatformTypeName", {"No.Such.Platform", RecordingAnalyticsPlatform::ReadyName}}});
  EXPECT_EQ(*MarketingSDK::Analytics()->GetPlatformID(0), "Dummy");
  EXPECT_TRUE(FindLine("Creating analytics platform with name No.Such.Platform.", "AnalyticsManager"));
}

TEST_F(AnalyticsManagerTest, TheCacherKeepsAtMostItsCapAndReplaysThoseInOrder) {
  Boot();
  AnalyticsCacher cacher(*MarketingSDK::Instance(), *MarketingSDK::Settings());
  // Logs one event more than the cap. Events 0 to 8191 are kept and number 8192, the newest, is
  // discarded, so a full cache never loses its oldest records.
  for (int i = 0; i < AnalyticsCacher::MaxRecordCount + 1; ++i) cacher.LogGenericEvent(std::to_string(i));
  EXPECT_EQ(cacher.Records().size(), 8192u);
  EXPECT_TRUE(
      FindLine("Max record count reached at 8192, discarding analytic event for method : LogGenericEvent",
               "AddMethodToCache"));
  EXPECT_EQ(cacher.Records().back().methodName(), std::string("LogGenericEvent"));
  // Created directly and not by the manager, so its calls come from this replay alone.
  LateAnalyticsPlatform target(*MarketingSDK::Instance(), *MarketingSDK::Settings());
  cacher.ApplyCachedDataToPlatform(target);
  ASSERT_EQ(target.calls.size(), 8192u);
  EXPECT_EQ(target.calls.front(), "LogGenericEvent(0)");
  EXPECT_EQ(target.calls.back(), "LogGenericEvent(8191)");
}

TEST_F(AnalyticsManagerTest, EveryAdOperationIsRecordedAndReplayedByName) {
  Boot();
  AnalyticsCacher cacher(*MarketingSDK::Instance(), *MarketingSDK::Settings());
  const Core::Ads::AdInfo info("u", "Net", "p", "c", 1.5);
  // One call of each kind, with different arguments, so that a replay to the wrong method or with
  // swapped arguments would change the text.
  cacher.LogBannerAdImpressionEvent("P", "u", info);
  cacher.LogInterstitialAdShowFailedEvent("P", "u", Core::Ads::AdFailReason::DisplayFailed);
  cacher.LogRewardedAdShowFailedEvent("P", "u", "o", Core::Ads::AdFailReason::Offline);
  cacher.LogRewardedAdRewardEarnedEvent("P", "u", "o");
  cacher.SetUserProperty("n", "v");
  LateAnalyticsPlatform target(*MarketingSDK::Instance(), *MarketingSDK::Settings());
  cacher.ApplyCachedDataToPlatform(target);
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{"BannerImpression(P, u)", "InterstitialShowFailed(P, u, DisplayFailed)",
                                      "RewardedShowFailed(P, u, o, Offline)", "RewardEarned(P, u, o)",
                                      "SetUserProperty(n, v)"}));
  std::vector<std::string> names;
  // The records are read after the replay, which leaves them in place. They carry the names of the
  // cacher's methods, not the shorter labels the test platform writes.
  for (const auto& r : cacher.Records()) names.push_back(r.methodName());
  EXPECT_EQ(names, (std::vector<std::string>{"LogBannerAdImpressionEvent", "LogInterstitialAdShowFailedEvent",
                                             "LogRewardedAdShowFailedEvent", "LogRewardedAdRewardEarnedEvent",
                                             "SetUserProperty"}));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
