// The level and ad events of the platforms whose service takes named events (Firebase,
// Facebook): one table, checked on both.
#include "marketing_sdk/production/analytics/named_event_analytics_platform.h"

#include "marketing_sdk/production/analytics/facebook_analytics_platform.h"
#include "marketing_sdk/production/analytics/firebase_analytics_platform.h"
#include "tests/marketing_sdk/production/production_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::Ads::AdFailReason;
using Core::Analytics::EventParameter;
using Core::Analytics::LevelStatus;
using Production::Analytics::NamedEventAnalyticsPlatform;

// One row serves both platforms: the event name is shared, and only the text of the parameters
// differs. That text begins with a comma and a space because it is appended straight after the
// name, so an event without parameters needs no special treatment.
struct Case {
  const char* name;
  // Takes the common base class, so the same call can be made on the Firebase and the Facebook
  // platform.
  std::function<void(NamedEventAnalyticsPlatform&)> call;
  const char* event;     // "" for nothing sent
  // Firebase values are recorded with their type, as in int:3 or double:42.5, so a number sent as
  // text would fail. The Facebook column shows the bare value.
  const char* firebase;  // the parameters as the Firebase service gets them
  const char* facebook;  // ... and the Facebook service
};

// Of these values the impression events send the network, the placement and the revenue. 0.25 has
// an exact binary form, so it prints the same in both columns.
const Core::Ads::AdInfo kInfo("U1", "Net", "Place", "C", 0.25);
// A caller's own parameter, expected after the four built-in level parameters and without a limit
// of four as on GameAnalytics.
const std::vector<EventParameter> kExtra{{"Coins", engine::Value(int32_t{7})}};

// The P and U passed to the ad calls appear in no expected text: these platforms do not send them.
// Rewarded events with an origin put AdOrigin first, ahead of a fail reason or the impression
// data. Statuses and fail reasons go out under their own names, so Skip stays Skip here, and a
// level time that was not given is sent as 0.
const Case kCases[] = {
    {"LevelEvent", [](auto& p) { p.LogLevelEvent(3, "L3", LevelStatus::Success, 42.5f, kExtra); },
     "LevelEvent",
     ", LevelProgressIndex=int:3, LevelID=text:L3, LevelStatus=text:Success, LevelTime=double:42.5, "
     "Coins=int:7",
     ", LevelProgressIndex=3, LevelID=L3, LevelStatus=Success, LevelTime=42.5, Coins=7"},
    {"LevelEventWithoutTimeOrArray",
     [](auto& p) { p.LogLevelEvent(1, "L1", LevelStatus::Skip, std::nullopt, {}); }, "LevelEvent",
     ", LevelProgressIndex=int:1, LevelID=text:L1, LevelStatus=text:Skip, LevelTime=double:0",
     ", LevelProgressIndex=1, LevelID=L1, LevelStatus=Skip, LevelTime=0"},
    {"BannerRequest", [](auto& p) { p.LogBannerAdLoadRequestedEvent("P", "U"); }, "BannerAdLoadRequested", "",
     ""},
    {"BannerLoaded", [](auto& p) { p.LogBannerAdLoadedEvent("P", "U"); }, "BannerAdLoaded", "", ""},
    {"BannerShown", [](auto& p) { p.LogBannerAdShownEvent("P", "U"); }, "BannerAdShown", "", ""},
    {"BannerClicked", [](auto& p) { p.LogBannerAdClickedEvent("P", "U"); }, "BannerAdClicked", "", ""},
    {"BannerImpression", [](auto& p) { p.LogBannerAdImpressionEvent("P", "U", kInfo); }, "BannerAdImpression",
     ", Network=text:Net, Placement=text:Place, Revenue=double:0.25",
     ", Network=Net, Placement=Place, Revenue=0.25"},
    {"InterstitialRequest", [](auto& p) { p.LogInterstitialAdLoadRequestedEvent("P", "U"); },
     "InterstitialAdLoadRequested", "", ""},
    {"InterstitialLoaded", [](auto& p) { p.LogInterstitialAdLoadedEvent("P", "U"); }, "InterstitialAdLoaded",
     "", ""},
    {"InterstitialShown", [](auto& p) { p.LogInterstitialAdShownEvent("P", "U"); }, "InterstitialAdShown", "",
     ""},
    {"InterstitialShowFailed",
     [](auto& p) { p.LogInterstitialAdShowFailedEvent("P", "U", AdFailReason::DisplayFailed); },
     "InterstitialAdShowFailed", ", AdFailReason=text:DisplayFailed", ", AdFailReason=DisplayFailed"},
    {"InterstitialClicked", [](auto& p) { p.LogInterstitialAdClickedEvent("P", "U"); },
     "InterstitialAdClicked", "", ""},
    {"InterstitialMissed", [](auto& p) { p.LogInterstitialMissedOpportunityEvent("P", "U"); },
     "InterstitialMissedOpportunity", "", ""},
    {"InterstitialImpression", [](auto& p) { p.LogInterstitialAdImpressionEvent("P", "U", kInfo); },
     "InterstitialAdImpression", ", Network=text:Net, Placement=text:Place, Revenue=double:0.25",
     ", Network=Net, Placement=Place, Revenue=0.25"},
    {"RewardedRequest", [](auto& p) { p.LogRewardedAdLoadRequestedEvent("P", "U"); },
     "RewardedAdLoadRequested", "", ""},
    {"RewardedLoaded", [](auto& p) { p.LogRewardedAdLoadedEvent("P", "U"); }, "RewardedAdLoaded", "", ""},
    {"RewardedShown", [](auto& p) { p.LogRewardedAdShownEvent("P", "U", "Revive"); }, "RewardedAdShown",
     ", AdOrigin=text:Revive", ", AdOrigin=Revive"},
    {"RewardedShowFailed",
     [](auto& p) { p.LogRewardedAdShowFailedEvent("P", "U", "Revive", AdFailReason::NotReady); },
     "RewardedAdShowFailed", ", AdOrigin=text:Revive, AdFailReason=text:NotReady",
     ", AdOrigin=Revive, AdFailReason=NotReady"},
    {"RewardEarned", [](auto& p) { p.LogRewardedAdRewardEarnedEvent("P", "U", "Revive"); },
     "RewardedAdRewardEarned", ", AdOrigin=text:Revive", ", AdOrigin=Revive"},
    {"RewardedMissed", [](auto& p) { p.LogRewardedMissedOpportunityEvent("P", "U", "Revive"); },
     "RewardedMissedOpportunity", ", AdOrigin=text:Revive", ", AdOrigin=Revive"},
    {"RewardedImpression", [](auto& p) { p.LogRewardedAdImpressionEvent("P", "U", "Revive", kInfo); },
     "RewardedAdImpression",
     ", AdOrigin=text:Revive, Network=text:Net, Placement=text:Place, Revenue=double:0.25",
     ", AdOrigin=Revive, Network=Net, Placement=Place, Revenue=0.25"},
};

class NamedEventAnalyticsPlatformTest : public ProductionTest {};

// The platform is not initialized first: the events must reach the service calls all the same.
TEST_F(NamedEventAnalyticsPlatformTest, LevelAndAdEventsOnFirebase) {
  Production::Analytics::FirebaseAnalyticsPlatform platform(*host, settings);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Cleared for each row, since the list is compared in full and must hold exactly one call per
    // event.
    calls.calls.clear();
    c.call(platform);
    // For RewardedShown the pieces join to Firebase.LogEvent(RewardedAdShown,
    // AdOrigin=text:Revive).
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{std::string("Firebase.LogEvent(") + c.event + c.firebase + ")"}));
  }
}

// Runs the same table through the other platform, so a new row has to be right for both services.
TEST_F(NamedEventAnalyticsPlatformTest, LevelAndAdEventsOnFacebook) {
  Production::Analytics::FacebookAnalyticsPlatform platform(*host, settings);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    c.call(platform);
    // The word none stands between the name and the parameters for the optional second argument of
    // LogAppEvent, which these events leave out. BannerShown therefore gives
    // Facebook.LogAppEvent(BannerAdShown, none). Revenue of an impression travels as a parameter
    // and not in that place.
    EXPECT_EQ(calls.calls, (std::vector<std::string>{std::string("Facebook.LogAppEvent(") + c.event +
                                                     ", none" + c.facebook + ")"}));
  }
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
