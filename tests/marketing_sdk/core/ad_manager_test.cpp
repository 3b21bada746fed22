/*
 * Drives the ad manager through a scripted ad platform that counts load and show requests, while
 * the test reports each outcome by hand. Start boots the SDK with that platform, waits for the ad
 * manager to start and turns its failure and reward events into strings in one list. The tests
 * cover the interstitial cooldown, load retries, rewarded outcomes, callbacks, the banner and
 * tablet detection. Waits are made by stepping game time, so their limits can be checked closely.
 */
#include "marketing_sdk/core/ads/ad_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/services/screen.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::MarketingSDK;
using Core::Ads::AdFailReason;
using Core::Ads::AdManager;

class AdManagerTest : public SdkTest {
 protected:
  // Boots with the given settings and returns the started manager. The platform name is set last,
  // so it wins over one in the patch.
  AdManager& Start(nlohmann::json patch = nlohmann::json::object()) {
    patch["AdPlatformTypeName"] = ScriptedAdPlatform::Name;
    Boot(patch);
    StepFrames(2);  // the ad manager starts one frame after the SDK
    // Read only after booting, since the platform object is created along the way.
    ads = ScriptedAdPlatform::last;
    AdManager& manager = *MarketingSDK::Ads();
    manager.OnInterstitialShowFailed.Add([this](const std::string&, const std::string&, AdFailReason r) {
      events.push_back(std::string("InterstitialShowFailed:") + Core::Ads::ToString(r));
    });
    // The origin sits between two colons, so a show without one gives
    // "RewardedShowFailed::NotReady".
    manager.OnRewardedShowFailed.Add(
        [this](const std::string&, const std::string&, const std::string& o, AdFailReason r) {
          events.push_back("RewardedShowFailed:" + o + ":" + Core::Ads::ToString(r));
        });
    manager.OnRewardedRewardEarned.Add(
        [this](const std::string& p, const std::string&, const std::string& o) {
          events.push_back("RewardEarned:" + p + ":" + o);
        });
    return manager;
  }
  ScriptedAdPlatform* ads = nullptr;
  std::vector<std::string> events;
};

TEST_F(AdManagerTest, TheFirstInterstitialShowsAndTheNextWaitsForTheCooldown) {
  AdManager& manager = Start();
  EXPECT_EQ(ads->interstitialLoads, 1);  // every kind loads once the platform is ready
  EXPECT_EQ(ads->rewardedLoads, 1);
  EXPECT_EQ(ads->bannerLoads, 1);
  manager.SetInterstitialCooldown(120.0f);  // a remote value arriving before the first ad
  int done = 0;
  manager.ShowInterstitial([&] { ++done; });
  EXPECT_EQ(ads->interstitialShows, 1);
  EXPECT_EQ(done, 0);
  // The callback waits for the ad to close, not for it to show, and the close also requests the
  // next load.
  ads->ReportInterstitialClosed(true);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ads->interstitialLoads, 2);
  RunSeconds(10.0);
  // A show refused by the cooldown still runs its callback, so the caller can go on without an ad.
  // After 10 s of the 120 s, 110 remain.
  manager.ShowInterstitial([&] { ++done; });
  EXPECT_EQ(ads->interstitialShows, 1);
  EXPECT_EQ(done, 2);  // at once
  EXPECT_TRUE(FindLine("Interstitial cooldown not finished. 110 seconds remaining.", "ShowInterstitial"));
  EXPECT_FALSE(manager.IsInterstitialAvailable());
  // Together with the 10 s above this makes 121 s, just past the cooldown.
  RunSeconds(111.0);
  EXPECT_TRUE(manager.IsInterstitialAvailable());
}

// The cooldown at its boundary: a cooldown of 0 shows back to back, and an elapsed time equal to
// the cooldown counts as over.
TEST_F(AdManagerTest, TheCooldownIsOverTheMomentItsTimeHasPassed) {
  Boot({{"AdPlatformTypeName", ScriptedAdPlatform::Name}});
  StepFrames(2, 8.0);  // frames of 1/8 s: every time below is exact in binary
  ads = ScriptedAdPlatform::last;
  AdManager& manager = *MarketingSDK::Ads();
  manager.SetInterstitialCooldown(0.0f);
  // No frame is stepped between the two shows, so the elapsed time is 0 and has to count as
  // reaching a cooldown of 0.
  for (int i = 0; i < 2; ++i) {
    manager.ShowInterstitial();
    ads->ReportInterstitialClosed(true);  // restarts the cooldown
  }
  EXPECT_EQ(ads->interstitialShows, 2) << "a cooldown of 0 shows back to back";
  manager.SetInterstitialCooldown(2.0f);
  StepFrames(15, 8.0);  // 1.875 s since the last close
  manager.ShowInterstitial();
  EXPECT_EQ(ads->interstitialShows, 2);
  StepFrames(1, 8.0);  // 2 s
  manager.ShowInterstitial();
  EXPECT_EQ(ads->interstitialShows, 3) << "2 s after the close, a 2 s cooldown is over";
}

TEST_F(AdManagerTest, DiscardedCooldownShowsEveryTime) {
  AdManager& manager = Start({{"DiscardInterstitialCooldown", true}});
  // No time passes between the rounds, so a cooldown in force would refuse the second show.
  for (int i = 0; i < 3; ++i) {
    manager.ShowInterstitial();
    ads->ReportInterstitialClosed(true);
  }
  EXPECT_EQ(ads->interstitialShows, 3);
}

TEST_F(AdManagerTest, ANegativeCooldownIsRefused) {
  AdManager& manager = Start();
  manager.SetInterstitialCooldown(-5.0f);
  // The refused value leaves the one in force, 30 s, unchanged.
  EXPECT_FLOAT_EQ(manager.InterstitialCooldown(), 30.0f);
  EXPECT_TRUE(
      log().ContainsSubstring("[Orvane-ERROR] [Fr:2] Interstitial cooldown tried to be set as -5 but must be "
                              ">= 0. | SetInterstitialCooldown"));
}

TEST_F(AdManagerTest, FailedLoadsBackOffExponentiallyAndASuccessStartsOver) {
  AdManager& manager = Start();
  (void)manager;
  // Failure n waits 2^n seconds of game time before the next load.
  for (int attempt = 1; attempt <= 4; ++attempt) {
    SCOPED_TRACE(attempt);
    const int loads = ads->interstitialLoads;
    ads->ReportInterstitialLoaded(false);
    const double delay = std::exp2(attempt);
    // Brackets each wait of 2, 4, 8 and 16 s: 0.1 s before its end there is no new load, 0.1 s
    // after it exactly one.
    RunSeconds(delay - 0.1);
    EXPECT_EQ(ads->interstitialLoads, loads);
    RunSeconds(0.2);
    EXPECT_EQ(ads->interstitialLoads, loads + 1);
  }
  EXPECT_TRUE(FindLine("Retrying interstitial load in 16 seconds. Retry attempt no 4.",
                       "AdPlatform_OnInterstitialLoaded"));
  // A successful load resets the count, so the next failure waits 2 s again and not 32.
  ads->ReportInterstitialLoaded(true);
  const int loads = ads->interstitialLoads;
  ads->ReportInterstitialLoaded(false);
  RunSeconds(2.1);
  EXPECT_EQ(ads->interstitialLoads, loads + 1);
}

TEST_F(AdManagerTest, TheBackOffStopsGrowingAtSixtyFourSeconds) {
  Start();
  for (int attempt = 1; attempt <= 7; ++attempt) {
    ads->ReportRewardedLoaded(false);
    // Failures 1 to 6 wait 2, 4, 8, 16, 32 and 64 s, and the seventh waits 64 again instead of
    // 128. With the load made at the start that comes to 8.
    RunSeconds(std::exp2(std::min(6, attempt)) + 0.1);
  }
  EXPECT_EQ(ads->rewardedLoads, 8);
  EXPECT_FALSE(log().ContainsSubstring("Retrying rewarded"));  // the rewarded retry logs nothing
}

TEST_F(AdManagerTest, RewardedOutcomesReachTheCallbackAndTheEvents) {
  struct Case {
    const char* name;
    bool success, earned;
    std::vector<std::string> events;
    bool cooldownRestarted;
  };
  // Closing early counts as a successful show without a reward: the callback gets false but no
  // failure event is raised. Of the three, only the claimed reward restarts the interstitial
  // cooldown.
  const Case cases[] = {
      {"claimed", true, true, {"RewardEarned:Scripted:shop"}, true},
      {"closed", true, false, {}, false},
      {"failed", false, false, {"RewardedShowFailed:shop:DisplayFailed"}, false},
  };
  AdManager& manager = Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    // The optional tells a callback that never ran from one that was given false.
    std::optional<bool> result;
    const int loads = ads->rewardedLoads;
    manager.ShowRewarded([&](bool earned) { result = earned; }, "shop");
    ads->ReportRewardedClosed(c.success, c.earned);
    EXPECT_EQ(result, c.earned);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ads->rewardedLoads, loads + 1);
    EXPECT_EQ(manager.InterstitialCooldownLeft() > 0.0f, c.cooldownRestarted);
    // Outlasts the default cooldown of 30 s, so a restart caused by one case cannot show up in the
    // next.
    RunSeconds(31.0);
  }
}

TEST_F(AdManagerTest, AMissingRewardedAdToastsAndReportsNotReadyWithTheOrigin) {
  AdManager& manager = Start();
  std::vector<std::string> messages;
  manager.OnShowUserMessage.Add([&](const std::string& m) { messages.push_back(m); });
  std::optional<bool> result;
  manager.ShowRewarded([&](bool earned) { result = earned; });
  ads->ReportRewardedMissed();
  EXPECT_EQ(result, false);
  EXPECT_EQ(messages, (std::vector<std::string>{"No ads available yet"}));
  EXPECT_EQ(events, (std::vector<std::string>{"RewardedShowFailed::NotReady"}));
}

TEST_F(AdManagerTest, RememberedCallbacksRunAgainOnASpuriousClose) {
  AdManager& manager = Start({{"DiscardInterstitialCooldown", true}});
  int done = 0;
  manager.ShowInterstitial([&] { ++done; });
  // The miss runs the callback once and the close that follows runs it again, as it is kept after
  // use: done reaches 2, and each report raises its own failure event.
  ads->ReportInterstitialMissed();
  ads->ReportInterstitialClosed(false);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"InterstitialShowFailed:NotReady",
                                              "InterstitialShowFailed:DisplayFailed"}));
}

TEST_F(AdManagerTest, ACallbackMayAskForTheNextAd) {
  AdManager& manager = Start({{"DiscardInterstitialCooldown", true}});
  int done = 0;
  // Named as a std::function because it passes itself on. The first close makes done 1 and asks
  // for a second ad, the second makes it 2 and asks for a third, which is never closed.
  std::function<void()> again = [&] {
    if (++done < 3) manager.ShowInterstitial(again);
  };
  manager.ShowInterstitial(again);
  ads->ReportInterstitialClosed(true);
  ads->ReportInterstitialClosed(true);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(ads->interstitialShows, 3);  // the second callback asked for a third
}

TEST_F(AdManagerTest, TheBannerShowsOnItsFirstSuccessfulLoad) {
  Start();
  // A failed load must not show the banner; only the successful one after it does.
  ads->ReportBannerLoaded(false);
  EXPECT_EQ(ads->bannerShows, 0);
  ads->ReportBannerLoaded(true);
  EXPECT_EQ(ads->bannerShows, 1);
}

TEST_F(AdManagerTest, TabletsNeedALargeScreenAPhoneOsAndSixAndAHalfInches) {
  struct Case {
    const char* name;
    int width, height;
    float dpi;
    engine::RuntimePlatform platform;
    bool tablet;
  };
  // Each negative case fails for one reason. The phone's diagonal is about 2203 px, or 5 inches at
  // 440 dpi, against 2560 px and 9.7 inches for the tablet. The desktop has the tablet's screen
  // but another platform, a dpi of 0 gives no size in inches, and the small screen measures about
  // 17 inches but has too few pixels.
  const Case cases[] = {
      {"phone", 1920, 1080, 440.0f, engine::RuntimePlatform::Android, false},
      {"tablet", 2048, 1536, 264.0f, engine::RuntimePlatform::IPhonePlayer, true},
      {"unknown dpi", 2048, 1536, 0.0f, engine::RuntimePlatform::Android, false},
      {"desktop", 2048, 1536, 264.0f, engine::RuntimePlatform::LinuxPlayer, false},
      {"small", 700, 500, 50.0f, engine::RuntimePlatform::Android, false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Screen and platform are swapped after the SDK has started, so the answer has to follow the
    // current values.
    engine::Screen::Install(std::make_unique<engine::FixedScreen>(c.width, c.height, c.dpi));
    harness.application().SetPlatform(c.platform);
    EXPECT_EQ(ads->Tablet(), c.tablet);
  }
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
