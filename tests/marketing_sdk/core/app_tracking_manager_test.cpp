/*
 * Runs the app tracking manager inside a booted SDK whose tracking platform records its calls as
 * text, and checks the conversion value, the shown counts and the order of platform calls. Start
 * boots with four known event tokens and steps one frame, after which the start-up calls are
 * already in the record. The tests then call Track methods and read back both the manager's
 * getters and that record. Value and counts live in PlayerPrefs, so one test writes the keys
 * directly to plant odd input.
 */
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/player_prefs.h"
#include "marketing_sdk/core/marketing_sdk_remote_configs.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::AppTracking::AppTrackingManager;

class AppTrackingTest : public SdkTest {
 protected:
  // The runtime platform is set before Boot so that start-up already runs under it. The listener
  // is added after the step, so updates counts only changes caused by the test's own calls.
  AppTrackingManager& Start(engine::RuntimePlatform platform = engine::RuntimePlatform::IPhonePlayer) {
    harness.application().SetPlatform(platform);
    nlohmann::json patch = {{"AppTrackingPlatformTypeName", RecordingAppTrackingPlatform::Name}};
    patch["SDKConfigs"] = {{"AdjustInterstitialImpressionEvent", "tokI"},
                           {"AdjustBannerImpressionEvent", "tokB"},
                           {"AdjustRewardedImpressionEvent", "tokR"},
                           {"AdjustInterstitialClickEvent", "tokC"}};
    Boot(patch);
    Step();
    AppTrackingManager& tracking = *Core::MarketingSDK::AppTracking();
    tracking.OnConversionValueUpdated.Add([this] { ++updates; });
    return tracking;
  }
  // Looks the platform up on each call, so after a second Start the record is read from whichever
  // platform last points to by then.
  std::vector<std::string>& Calls() { return RecordingAppTrackingPlatform::last->calls; }
  int updates = 0;
};

TEST_F(AppTrackingTest, AFirstSessionSendsConversionValueZeroRightAfterStarting) {
  Start();
  // These two entries open the record, which is why the slice in the next test begins at index 2.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Initialize", "UpdateConversionValue(0)"}));
}

TEST_F(AppTrackingTest, ImpressionsAddTheirKindsFactorsWithinTheFirstDayOnAnIPhone) {
  struct Step {
    void (AppTrackingManager::*track)();
    float value;
    int32_t valueInt;
  };
  // The values are running totals: interstitials add 3.0 and then 2.85, banners 0.2 and then 0.15,
  // the rewarded ad 3.5 and the click nothing. The integer is the rounded total, so 5.85 gives 6
  // and 9.7 gives 10.
  const Step steps[] = {
      {&AppTrackingManager::TrackInterstitialImpressionEvent, 3.0f, 3},
      {&AppTrackingManager::TrackInterstitialImpressionEvent, 5.85f, 6},
      {&AppTrackingManager::TrackBannerImpressionEvent, 6.05f, 6},
      {&AppTrackingManager::TrackBannerImpressionEvent, 6.2f, 6},
      {&AppTrackingManager::TrackRewardedImpressionEvent, 9.7f, 10},
      {&AppTrackingManager::TrackInterstitialClickEvent, 9.7f, 10},
  };
  AppTrackingManager& tracking = Start();
  for (const Step& s : steps) {
    (tracking.*s.track)();
    EXPECT_NEAR(tracking.ConversionValue(), s.value, 1e-4);
    EXPECT_EQ(tracking.ConversionValueInt(), s.valueInt);
  }
  EXPECT_EQ(tracking.ShownInterstitialCount(), 2);
  EXPECT_EQ(tracking.ShownBannerCount(), 2);
  EXPECT_EQ(tracking.ShownRewardedCount(), 1);
  // Six calls give five updates, because the click changes no value and raises no event.
  EXPECT_EQ(updates, 5);
  // The value goes to the platform before the token.
  EXPECT_EQ(std::vector<std::string>(Calls().begin() + 2, Calls().begin() + 6),
            (std::vector<std::string>{"UpdateConversionValue(3)", "TrackEvent(tokI)",
                                      "UpdateConversionValue(6)", "TrackEvent(tokI)"}));
  EXPECT_EQ(Calls().back(), "TrackEvent(tokC)");
}

TEST_F(AppTrackingTest, PastTheEndOfATableTheLastFactorRepeats) {
  AppTrackingManager& tracking = Start();
  // These 22 calls use up the whole interstitial table, as the sum below confirms. The next call
  // adds the last factor, 1.02, once more instead of reading past the end.
  for (int i = 0; i < 22; ++i) tracking.TrackInterstitialImpressionEvent();
  const float after22 = tracking.ConversionValue();
  tracking.TrackInterstitialImpressionEvent();
  EXPECT_NEAR(tracking.ConversionValue() - after22, 1.02f, 1e-4);
  float sum = 0.0f;
  for (float f : Core::MarketingSDKRemoteConfigs::InterstitialConversionValueFactors) sum += f;
  EXPECT_NEAR(after22, sum, 1e-3);
  // With 53 impressions the float total passes 63 while the integer stays there, so the cap
  // applies to the integer only.
  for (int i = 0; i < 30; ++i) tracking.TrackInterstitialImpressionEvent();
  EXPECT_GT(tracking.ConversionValue(), 63.0f);
  EXPECT_EQ(tracking.ConversionValueInt(), 63);
}

TEST_F(AppTrackingTest, OtherPlatformsAndLaterDaysLeaveTheValueAlone) {
  struct Case {
    const char* name;
    engine::RuntimePlatform platform;
    double hoursLater;
  };
  const Case cases[] = {{"android", engine::RuntimePlatform::Android, 0.0},
                        {"next day", engine::RuntimePlatform::IPhonePlayer, 24.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppTrackingManager& tracking = Start(c.platform);
    // The clock moves after Start because the boot records the first session time; moving it
    // earlier would shift that record as well.
    harness.wallClock().Advance(c.hoursLater * 3600.0);
    tracking.TrackBannerImpressionEvent();
    EXPECT_EQ(tracking.ShownBannerCount(), 0);
    EXPECT_EQ(tracking.ConversionValue(), 0.0f);
    EXPECT_EQ(updates, 0);
    // The event token is still sent when the conversion value is left alone.
    EXPECT_EQ(Calls().back(), "TrackEvent(tokB)");
    // Only one SDK component may exist at a time, so this one must be gone before the next case
    // boots.
    engine::DestroyImmediate(&Core::MarketingSDK::Instance()->gameObject());
  }
}

TEST_F(AppTrackingTest, AnEmptyFetchedTableStillCountsAndNotifies) {
  AppTrackingManager& tracking = Start();
  // With no factor to add the value stays 0, yet the count still rises and the listener is called.
  Core::MarketingSDKRemoteConfigs::RewardedConversionValueFactors.clear();
  tracking.TrackRewardedImpressionEvent();
  EXPECT_EQ(tracking.ShownRewardedCount(), 1);
  EXPECT_EQ(tracking.ConversionValue(), 0.0f);
  EXPECT_EQ(updates, 1);
}

TEST_F(AppTrackingTest, ValueRoundsHalfToEvenAndStoredInputIsBounded) {
  struct Case {
    float stored;
    int32_t expected;
  };
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The other two are held to the
  // range 0 to 63.
  const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-4.0f, 0}, {1e9f, 63}};
  AppTrackingManager& tracking = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The store is changed without telling the manager, so the getter has to read it afresh; a
    // cached value would repeat the previous case.
    engine::PlayerPrefs::SetFloat("MarketingSDK_ConversionValue", c.stored);
    EXPECT_EQ(tracking.ConversionValueInt(), c.expected);
  }
  engine::PlayerPrefs::SetInt("MarketingSDK_ShownBannerCount", -7);
  // Clears the 1e9 left by the last case, so that the result is the first banner factor alone.
  engine::PlayerPrefs::SetFloat("MarketingSDK_ConversionValue", 0.0f);
  tracking.TrackBannerImpressionEvent();  // a damaged count starts again from the first factor
  EXPECT_NEAR(tracking.ConversionValue(), 0.2f, 1e-6);
}

TEST_F(AppTrackingTest, TokensNeverAppearInTheLog) {
  AppTrackingManager& tracking = Start();
  tracking.TrackInterstitialImpressionEvent();
  tracking.TrackBannerImpressionEvent();
  EXPECT_FALSE(log().ContainsSubstring("tokI"));
  EXPECT_FALSE(log().ContainsSubstring("tokB"));
  // Shows that the events were logged at all; without it the two checks above would also pass on
  // an empty log.
  EXPECT_TRUE(
      log().ContainsSubstring("Tracking interstitial impression event. | TrackInterstitialImpressionEvent"));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
