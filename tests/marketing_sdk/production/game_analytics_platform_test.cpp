// The GameAnalytics platform: what it hands to its service, in which order, and what it logs.
#include "marketing_sdk/production/analytics/game_analytics_platform.h"

#include "engine/core/game_object.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "tests/marketing_sdk/production/production_test.h"
#include "tests/support/comma_locale.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::Analytics::EventParameter;
using Production::Analytics::GameAnalyticsPlatform;

// Runs the platform against the recorded service calls of ProductionTest. Tests compare the whole
// calls.calls list as text, so an extra, lost or reordered call fails just like a wrong argument.
class GameAnalyticsPlatformTest : public ProductionTest {
 protected:
  // Gives a platform that is past its start, for tests that look at events alone. Initialize does
  // not finish within the call, so one Step is needed before the platform counts as initialized.
  // The log is not cleared here: a test that compares complete INFO or WARNING lists has to clear
  // it first, or the lines from the start turn up in its result.
  std::unique_ptr<GameAnalyticsPlatform> Started() {
    auto platform = std::make_unique<GameAnalyticsPlatform>(*host, settings);
    platform->Initialize(true);
    Step();
    // Has to come after Step: this drops the AddComponent, SetEventSubmission and Start calls, so
    // the list afterwards holds just what the test sends.
    calls.calls.clear();
    return platform;
  }
};

// Initialize(false) still starts the service: the flag decides the submission switch, not whether
// Start is called.
TEST_F(GameAnalyticsPlatformTest, StartsItsServiceAndReportsInitializedOneFrameLater) {
  GameAnalyticsPlatform platform(*host, settings);
  int finished = 0;
  platform.OnInitializeFinished.Add([&] { ++finished; });
  platform.Initialize(false);
  // The order is part of the contract: the component goes on the host first, then the submission
  // switch is set, and Start comes last, so the service already knows the switch when it starts.
  // All three calls happen inside Initialize, before a frame passes.
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"GameAnalytics.AddComponent(MarketingSDK)",
                                      "GameAnalytics.SetEventSubmission(False)", "GameAnalytics.Start()"}));
  // Checked before Step, so a platform that reported itself initialized from inside Initialize
  // would fail here.
  EXPECT_FALSE(platform.IsInitialized());
  Step();
  EXPECT_TRUE(platform.IsInitialized());
  // Counts the calls instead of setting a flag, so a second notification would fail too.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(platform.PlatformID(), "GameAnalytics");
  const auto info = Messages("INFO");
  const auto starting =
      std::find(info.begin(), info.end(), "GameAnalytics, analytics starting SDK initialize.");
  // The next search begins at this position. Without the stop it would run over an empty range and
  // report the wrong line as lost.
  ASSERT_NE(starting, info.end());
  // Searching from the starting line onwards proves the order of the two messages, not just that
  // both exist.
  EXPECT_NE(std::find(starting, info.end(), "GameAnalytics, analytics initialized."), info.end());
  EXPECT_EQ(FindLine("GameAnalytics, analytics initialized.")->tag, "InitializeWaitDelay");
}

// A start without a complete key pair is given up with one warning. The pair is chosen by runtime
// platform, so a case empties a key of the pair that its platform uses. The LinuxPlayer case
// empties an Android key and must be cancelled as well, which shows that desktop reads the Android
// pair.
TEST_F(GameAnalyticsPlatformTest, AMissingKeyCancelsTheStartWithoutTouchingTheService) {
  struct Case {
    const char* name;
    engine::RuntimePlatform platform;
    // A pointer to member lets one loop body write a different key for each case.
    std::string Core::SDKConfigs::*emptied;
  } cases[] = {
      {"AndroidGameKey", engine::RuntimePlatform::Android, &Core::SDKConfigs::GameAnalyticsAndroidGameKey},
      {"AndroidSecretKey", engine::RuntimePlatform::Android,
       &Core::SDKConfigs::GameAnalyticsAndroidSecretKey},
      {"DesktopUsesTheAndroidPair", engine::RuntimePlatform::LinuxPlayer,
       &Core::SDKConfigs::GameAnalyticsAndroidSecretKey},
      {"IOSGameKey", engine::RuntimePlatform::IPhonePlayer, &Core::SDKConfigs::GameAnalyticsIOSGameKey},
      {"IOSSecretKey", engine::RuntimePlatform::IPhonePlayer, &Core::SDKConfigs::GameAnalyticsIOSSecretKey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Works on a copy, so a key emptied for one case is present again in the next and exactly one
    // key is absent at a time.
    Core::Settings s = settings;
    s.SDKConfigs.*c.emptied = "";
    // Set before the platform is built and started, because the choice between the Android and iOS
    // keys depends on it.
    harness.application().SetPlatform(c.platform);
    calls.calls.clear();
    log().Clear();
    GameAnalyticsPlatform platform(*host, s);
    platform.Initialize(true);
    // A good start finishes after one frame. The second frame would expose a cancelled start that
    // still completes late.
    StepFrames(2);
    // Not even AddComponent may be recorded, so the keys have to be checked before the host object
    // is touched.
    EXPECT_TRUE(calls.calls.empty());
    EXPECT_FALSE(platform.IsInitialized());
    EXPECT_EQ(Messages("WARNING"),
              (std::vector<std::string>{
                  "GameAnalytics, Game Analytics game key or secret key not set canceling initialization."}));
  }
}

// The design id is the event name followed by the parameter values, joined with colons; the
// parameter names are not part of it. For example, item=sword and price=1.5 under Shop become
// Shop:sword:1.5.
TEST_F(GameAnalyticsPlatformTest, ParameteredDesignEventsJoinUpToFourValuesWhateverTheLocale) {
  // Under this locale, locale-aware formatting would write 1.5 as 1,5. The ids below expect a
  // point, so number formatting must not follow the locale.
  const engine::testing::ScopedCommaLocale comma;
  // If the locale could not be set, the cases would pass without testing anything, so the test
  // fails here instead.
  ASSERT_TRUE(comma.active()) << comma.error();
  auto p = [](std::string name, engine::Value v) { return EventParameter{std::move(name), std::move(v)}; };
  // The cases cover the formatting and the limit. 5000000000 does not fit in 32 bits, true is
  // written as True, and a parameter without a value still adds its colon, giving "Shop:". With
  // five parameters the event is sent with the first four and a warning tells of the rest.
  struct Case {
    const char* name;
    std::vector<EventParameter> parameters;
    const char* id;
    bool warns;
  } cases[] = {
      {"TextAndFloat", {p("item", std::string("sword")), p("price", 1.5f)}, "Shop:sword:1.5", false},
      {"EveryType",
       {p("i", int32_t{-3}), p("l", int64_t{5000000000}), p("d", 0.25), p("b", true)},
       "Shop:-3:5000000000:0.25:True",
       false},
      {"FourParameters",
       {p("a", int32_t{1}), p("b", int32_t{2}), p("c", int32_t{3}), p("d", int32_t{4})},
       "Shop:1:2:3:4",
       false},
      {"FiveParameters",
       {p("a", int32_t{1}), p("b", int32_t{2}), p("c", int32_t{3}), p("d", int32_t{4}), p("e", int32_t{5})},
       "Shop:1:2:3:4",
       true},
      {"NoValue", {p("empty", engine::Value{})}, "Shop:", false},
  };
  auto platform = Started();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    // Drops the lines of the start and of the previous case, since both message lists below are
    // compared in full.
    log().Clear();
    platform->LogGenericEventWithParams("Shop", c.parameters);
    EXPECT_EQ(calls.calls, (std::vector<std::string>{std::string("GameAnalytics.Design(") + c.id + ")"}));
    EXPECT_EQ(
        Messages("WARNING"),
        c.warns ? std::vector<std::string>{"GameAnalytics, design event only supports up to four parameters. "
                                           "Ignoring other parameters."}
                : std::vector<std::string>{});
    // The message quotes the id as sent, after the cut to four values: the five-parameter case
    // logs Shop:1:2:3:4.
    EXPECT_EQ(Messages("INFO"),
              (std::vector<std::string>{
                  std::string("GameAnalytics, parametered log design event with key '") + c.id + "' sent."}));
  }
}

// An empty vector and {} are handled alike: each call logs one error, hence the count of 2, and
// neither falls back to sending the bare event name.
TEST_F(GameAnalyticsPlatformTest, AParameteredEventWithoutParametersSendsNothing) {
  auto platform = Started();
  const std::vector<EventParameter> none;
  platform->LogGenericEventWithParams("Shop", none);
  platform->LogGenericEventWithParams("Shop", {});
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_EQ(Messages("ERROR"),
            std::vector<std::string>(
                2, "GameAnalytics, no parameters found to send with event, use LogGenericEvent instead."));
}

// A level event always gives a progression, and a design event as well if the caller passed a
// parameter array, even an empty one. The design id already uses all four value places, for index,
// level, status and time: LevelEvent:3:L3:Complete:42.5. A caller's own parameter would be the
// fifth, so it is dropped with a warning. Success is sent as Complete, Skip as Undefined, and a
// level time that was not given as 0.
TEST_F(GameAnalyticsPlatformTest, LevelEventsBecomeAProgressionAndADesignEvent) {
  using Core::Analytics::LevelStatus;
  using Core::Analytics::NoEventParameters;
  const std::vector<EventParameter> extra{{"Coins", engine::Value(int32_t{7})}};
  struct Case {
    const char* name;
    LevelStatus status;
    std::optional<float> time;
    std::optional<std::vector<EventParameter>> parameters;  // none: no array at all
    std::vector<std::string> calls;
    bool warns;
  } cases[] = {
      {"SuccessWithEmptyArray",
       LevelStatus::Success,
       42.5f,
       std::vector<EventParameter>{},
       {"GameAnalytics.Progression(Complete, 3, L3, 42.5)",
        "GameAnalytics.Design(LevelEvent:3:L3:Complete:42.5)"},
       false},
      {"NoArray",
       LevelStatus::Success,
       42.5f,
       std::nullopt,
       {"GameAnalytics.Progression(Complete, 3, L3, 42.5)"},
       false},
      {"NoTime",
       LevelStatus::Start,
       std::nullopt,
       std::vector<EventParameter>{},
       {"GameAnalytics.Progression(Start, 3, L3, 0)", "GameAnalytics.Design(LevelEvent:3:L3:Start:0)"},
       false},
      {"FailWithACallerParameter",
       LevelStatus::Fail,
       1.25f,
       extra,
       {"GameAnalytics.Progression(Fail, 3, L3, 1.25)", "GameAnalytics.Design(LevelEvent:3:L3:Fail:1.25)"},
       true},
      {"SkipIsUndefined",
       LevelStatus::Skip,
       2.0f,
       std::nullopt,
       {"GameAnalytics.Progression(Undefined, 3, L3, 2)"},
       false},
  };
  auto platform = Started();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    log().Clear();
    // Turns the three states of the case into the argument: nullopt becomes a default
    // EventParameters (no array), an empty vector becomes NoEventParameters() (an array with
    // nothing in it), and other vectors are passed with their content. Merging the first two would
    // lose the difference that decides on the design event.
    const Core::Analytics::EventParameters parameters = !c.parameters ? Core::Analytics::EventParameters()
                                                        : c.parameters->empty()
                                                            ? NoEventParameters()
                                                            : Core::Analytics::EventParameters(*c.parameters);
    platform->LogLevelEvent(3, "L3", c.status, c.time, parameters);
    EXPECT_EQ(calls.calls, c.calls);
    // Coins=7 causes the one expected warning; its text is checked by the design event test above.
    EXPECT_EQ(Messages("WARNING").size(), c.warns ? 1u : 0u);
  }
}

// An ad event is sent as action, ad type, SDK name and placement, where the ad unit U1 fills the
// placement. Rewarded events that carry an origin send it in place of the SDK name, so Revive
// appears where Applovin MAX would. Impressions send nothing. A missed opportunity sends an
// Undefined ad event followed by a design event.
TEST_F(GameAnalyticsPlatformTest, AdEventsMapToActionTypeSdkNameAndPlacement) {
  using AdFailReason = Core::Ads::AdFailReason;
  auto platform = Started();
  GameAnalyticsPlatform& g = *platform;
  const Core::Ads::AdInfo info("U1", "Net", "Place", "C", 0.5);
  // Show failures add a fifth field for the reason: NotReady becomes NoFill, DisplayFailed becomes
  // InternalError, while Unknown and Offline keep their names. The value 9, cast into the enum,
  // checks that a reason outside the mapping ends as Undefined.
  struct Case {
    const char* name;
    // The lambdas hold g and info by reference, so both must be declared before the table and
    // outlive the loop that calls them.
    std::function<void()> call;
    std::vector<std::string> sent;
  } cases[] = {
      {"BannerRequest",
       [&] { g.LogBannerAdLoadRequestedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Request, Banner, Applovin MAX, U1)"}},
      {"BannerLoaded",
       [&] { g.LogBannerAdLoadedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Loaded, Banner, Applovin MAX, U1)"}},
      {"BannerShown",
       [&] { g.LogBannerAdShownEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Show, Banner, Applovin MAX, U1)"}},
      {"BannerClicked",
       [&] { g.LogBannerAdClickedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Clicked, Banner, Applovin MAX, U1)"}},
      {"BannerImpression", [&] { g.LogBannerAdImpressionEvent("Applovin MAX", "U1", info); }, {}},
      {"InterstitialRequest",
       [&] { g.LogInterstitialAdLoadRequestedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Request, Interstitial, Applovin MAX, U1)"}},
      {"InterstitialLoaded",
       [&] { g.LogInterstitialAdLoadedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Loaded, Interstitial, Applovin MAX, U1)"}},
      {"InterstitialShown",
       [&] { g.LogInterstitialAdShownEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Show, Interstitial, Applovin MAX, U1)"}},
      {"InterstitialNotReady",
       [&] { g.LogInterstitialAdShowFailedEvent("Applovin MAX", "U1", AdFailReason::NotReady); },
       {"GameAnalytics.Ad(FailedShow, Interstitial, Applovin MAX, U1, NoFill)"}},
      {"InterstitialUnknown",
       [&] { g.LogInterstitialAdShowFailedEvent("P", "U1", AdFailReason::Unknown); },
       {"GameAnalytics.Ad(FailedShow, Interstitial, P, U1, Unknown)"}},
      {"InterstitialDisplayFailed",
       [&] { g.LogInterstitialAdShowFailedEvent("P", "U1", AdFailReason::DisplayFailed); },
       {"GameAnalytics.Ad(FailedShow, Interstitial, P, U1, InternalError)"}},
      {"InterstitialOffline",
       [&] { g.LogInterstitialAdShowFailedEvent("P", "U1", AdFailReason::Offline); },
       {"GameAnalytics.Ad(FailedShow, Interstitial, P, U1, Offline)"}},
      {"InterstitialOutOfRange",
       [&] { g.LogInterstitialAdShowFailedEvent("P", "U1", static_cast<AdFailReason>(9)); },
       {"GameAnalytics.Ad(FailedShow, Interstitial, P, U1, Undefined)"}},
      {"InterstitialClicked",
       [&] { g.LogInterstitialAdClickedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Clicked, Interstitial, Applovin MAX, U1)"}},
      {"InterstitialMissed",
       [&] { g.LogInterstitialMissedOpportunityEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Undefined, Interstitial, Applovin MAX, U1)",
        "GameAnalytics.Design(InterstitialMissedOpportunity)"}},
      {"InterstitialImpression", [&] { g.LogInterstitialAdImpressionEvent("Applovin MAX", "U1", info); }, {}},
      {"RewardedRequest",
       [&] { g.LogRewardedAdLoadRequestedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Request, RewardedVideo, Applovin MAX, U1)"}},
      {"RewardedLoaded",
       [&] { g.LogRewardedAdLoadedEvent("Applovin MAX", "U1"); },
       {"GameAnalytics.Ad(Loaded, RewardedVideo, Applovin MAX, U1)"}},
      {"RewardedShownNamesTheOrigin",
       [&] { g.LogRewardedAdShownEvent("Applovin MAX", "U1", "Revive"); },
       {"GameAnalytics.Ad(Show, RewardedVideo, Revive, U1)"}},
      {"RewardedFailed",
       [&] { g.LogRewardedAdShowFailedEvent("Applovin MAX", "U1", "Revive", AdFailReason::NotReady); },
       {"GameAnalytics.Ad(FailedShow, RewardedVideo, Revive, U1, NoFill)"}},
      {"RewardEarned",
       [&] { g.LogRewardedAdRewardEarnedEvent("Applovin MAX", "U1", "Revive"); },
       {"GameAnalytics.Ad(RewardReceived, RewardedVideo, Revive, U1)"}},
      {"RewardedMissed",
       [&] { g.LogRewardedMissedOpportunityEvent("Applovin MAX", "U1", "Revive"); },
       {"GameAnalytics.Ad(Undefined, RewardedVideo, Revive, U1)",
        "GameAnalytics.Design(RewardedMissedOpportunity)"}},
      {"RewardedImpression",
       [&] { g.LogRewardedAdImpressionEvent("Applovin MAX", "U1", "Revive", info); },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    c.call();
    EXPECT_EQ(calls.calls, c.sent);
  }
}

// The platform passes the switch on but does not filter events itself: Tap is still handed to the
// service after submission was turned off. Holding it back is left to the service.
TEST_F(GameAnalyticsPlatformTest, ConsentSwitchesEventSubmissionAndUserPropertiesGoNowhere) {
  auto platform = Started();
  platform->DataSharableChanged(false);
  platform->SetUserProperty("Name", "Value");
  platform->LogGenericEvent("Tap");
  // SetUserProperty was called between the other two and leaves no entry in the list.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"GameAnalytics.SetEventSubmission(False)",
                                                   "GameAnalytics.Design(Tap)"}));
  EXPECT_EQ(FindLine("GameAnalytics, log design event with key 'Tap' sent.")->tag, "LogGenericEvent");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing

namespace Orvane::MarketingSDK::testing {
namespace {

// Events logged before Initialize are cached by the manager and replayed later. The cache has to
// keep "no array" apart from "empty array", or the replay would send a design event too many or
// too few.
TEST_F(GameAnalyticsPlatformTest, ACachedLevelEventKeepsWhetherItHadAnArray) {
  Core::Settings s = settings;
  // Names GameAnalytics as the sole analytics platform, so the recorded calls come from this
  // platform.
  s.AnalyticsPlatformTypeName = {std::string(GameAnalyticsPlatform::FullTypeName)};
  Core::Analytics::AnalyticsManager manager(*host, s);
  const std::vector<EventParameter> none;
  manager.LogLevelEvent(1, "L1", Core::Analytics::LevelStatus::Success, 2.0f);  // no array
  manager.LogLevelEvent(2, "L2", Core::Analytics::LevelStatus::Success, 2.0f,
                        Core::Analytics::NoEventParameters());
  manager.Initialize(true, false, engine::DateTime());
  Step();  // the platform reports itself initialized and the cache is replayed
  // Filtered by prefix, because the calls of the start are in the same list. Both levels must give
  // a progression, with or without an array.
  EXPECT_EQ(calls.Starting("GameAnalytics.Progression").size(), 2u);
  // Just level 2 had an array. Its time of 2.0 is written as 2.
  EXPECT_EQ(calls.Starting("GameAnalytics.Design"),
            (std::vector<std::string>{"GameAnalytics.Design(LevelEvent:2:L2:Complete:2)"}));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
