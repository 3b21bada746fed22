/*
 * Checks what the debug view knows about the marketing SDK: the history of its log lines and the
 * SdkStatus read from the running SDK. The history is fed through the engine's log, while the
 * status tests build an SDK or an outbox in a test world. They let simulated time pass or change
 * the SDK's state, and then call Read again to see the new values.
 */
#include "app/player/sdk_status.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/player/sdk_log_history.h"
#include "engine/core/game_object.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "marketing_sdk/dummy/dummy_platforms.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_hub.h"
#include "tests/support/world_test.h"

namespace app {
namespace {

using Orvane::MarketingSDK::Core::MarketingSDK;
using Orvane::MarketingSDK::Core::SDKLog;

// The history tells SDK lines by how they begin. The line starting with [OrvaneX] shows that the
// name alone is not enough.
TEST(SdkLogHistory, KeepsTheLastFiftySdkLinesOnly) {
  SdkLogHistory history;
  engine::Log::SetStderrEnabled(false);
  engine::Log::Info("[Orvane-INFO] [Fr:1] first | Tag");
  engine::Log::Info("[OrvaneX] not the SDK");
  engine::Log::Error("Could not find something");
  ASSERT_EQ(history.lines(), std::deque<std::string>{"[Orvane-INFO] [Fr:1] first | Tag"});
  // With the earlier line this makes 61, 11 more than fit. The first line and numbers 0 to 9 drop
  // out, which leaves 10 at the front and 59 at the back.
  for (int i = 0; i < 60; ++i)
    engine::Log::Warning(SDKLog::FormatLine(SDKLog::WarningWord, i, "line", "Tag"));
  engine::Log::SetStderrEnabled(true);
  ASSERT_EQ(history.lines().size(), SdkLogHistory::kCapacity);
  EXPECT_EQ(history.lines().front(), SDKLog::FormatLine(SDKLog::WarningWord, 10, "line", "Tag"));
  EXPECT_EQ(history.lines().back(), SDKLog::FormatLine(SDKLog::WarningWord, 59, "line", "Tag"));
}

// The dummy platforms and the templates are registered before the tests add the SDK to the world,
// so its managers run without real services.
class SdkStatusTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    Orvane::MarketingSDK::Dummy::RegisterDummyPlatforms();
    Orvane::MarketingSDK::Core::UI::RegisterMarketingSDKTemplates();
  }
};

// Reading has to work with no SDK in the world and give an empty status, since the caller does not
// check first.
TEST_F(SdkStatusTest, WithoutTheSdkNothingRuns) {
  const SdkStatus status = SdkStatus::Read();
  EXPECT_FALSE(status.running);
  EXPECT_TRUE(status.managers.empty());
  EXPECT_TRUE(status.analytics.empty());
}

TEST_F(SdkStatusTest, FollowsTheAuthoredSdkThroughItsStart) {
  world().CreateObject("MarketingSDK")->AddComponent<MarketingSDK>();
  SdkStatus status = SdkStatus::Read();
  ASSERT_TRUE(status.running);
  std::vector<std::string> names;
  // The order matters as much as the names, because the checks below pick managers by index: 0 is
  // Ads and 3 is RemoteConfig.
  for (const auto& m : status.managers) names.push_back(m.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ads", "AppTracking", "Analytics", "RemoteConfig", "AppGroup",
                                             "GDPR"}));
  EXPECT_EQ(status.managers[0].platform, "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform");
  EXPECT_EQ(status.managers[3].startMoment, "SDKInitialize after 1 s");
  EXPECT_EQ(status.managers[0].initialized, false);
  EXPECT_FALSE(status.remoteFetched);

  // Remote config starts one second after SDKInitialize, so 1.5 s is enough to get past its start
  // and its fetch.
  RunSeconds(1.5);
  status = SdkStatus::Read();
  EXPECT_EQ(status.managers[0].initialized, true);
  EXPECT_EQ(status.managers[3].initialized, true);
  EXPECT_TRUE(status.remoteFetched);
  EXPECT_FALSE(status.loadingCompleted);
  EXPECT_FALSE(status.consentStatus.empty());
  ASSERT_FALSE(status.analytics.empty());
  EXPECT_TRUE(status.analytics.front().initialized);
  EXPECT_EQ(status.interstitialCooldownLeft, 0.0f);

  // Loading was still not completed after 1.5 s; it is this call that sets the flag checked at the
  // end.
  MarketingSDK::RemoteConfig()->SetLoadingCompleted();
  MarketingSDK::Ads()->ShowInterstitial();
  // The cooldown starts when the ad closes.
  auto* dummy =
      dynamic_cast<Orvane::MarketingSDK::Dummy::Ads::DummyAdPlatform*>(MarketingSDK::Ads()->adPlatform.get());
  ASSERT_NE(dummy, nullptr);
  ASSERT_NE(dummy->InterstitialView(), nullptr);
  // Nobody taps in the test, so the ad's close handler is called directly.
  dummy->InterstitialView()->OnCloseButtonClicked();
  RunSeconds(1.0);
  status = SdkStatus::Read();
  EXPECT_TRUE(status.loadingCompleted);
  // A second after the close the cooldown is already running down, so the check is a range and not
  // an exact value.
  EXPECT_GT(status.interstitialCooldownLeft, 27.0f);
  EXPECT_LT(status.interstitialCooldownLeft, 30.0f);
}

TEST_F(SdkStatusTest, ShowsTheOutboxCountPerServiceAndItsLastTenEvents) {
  namespace Services = Orvane::MarketingSDK::Production::Services;
  EXPECT_FALSE(SdkStatus::Read().outbox.inUse);
  // The outbox lives in memory, so no file is written. It has to be installed before CurrentOutbox
  // is dereferenced.
  Services::ServiceHub::InstallLocal(Services::Outbox::OpenInMemory(), world());
  auto& outbox = *Services::ServiceHub::CurrentOutbox();
  // e0 to e3 go to Adjust and e4 to e11 to Firebase, which gives the counts 4 and 8 below.
  for (int i = 0; i < 12; ++i) outbox.Add(i < 4 ? "Adjust" : "Firebase", "event", "e" + std::to_string(i));
  outbox.Commit();
  outbox.Add("Facebook", "activation", "AppActivated");  // pending: shown all the same
  const SdkStatus::Outbox view = SdkStatus::Read().outbox;
  EXPECT_TRUE(view.inUse);
  EXPECT_EQ(view.count, 13);
  // Services come in the order of their first event, neither by name nor by count: Firebase stands
  // before Facebook.
  EXPECT_EQ(view.perService,
            (std::vector<std::pair<std::string, int64_t>>{{"Adjust", 4}, {"Firebase", 8}, {"Facebook", 1}}));
  ASSERT_EQ(view.last.size(), SdkStatus::kOutboxEventsShown);
  // Of 13 events the last 10 are shown, oldest first, so e0, e1 and e2 drop out and e3 leads.
  EXPECT_EQ(view.last.front().name, "e3");
  EXPECT_EQ(view.last.back().name, "AppActivated");
  EXPECT_EQ(view.last.back().time, "12:00:00");
}

}  // namespace
}  // namespace app
