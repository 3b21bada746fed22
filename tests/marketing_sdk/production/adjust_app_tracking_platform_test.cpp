// The Adjust attribution platform: start-up, consent, events, revenue records and callbacks.
#include "marketing_sdk/production/app_tracking/adjust_app_tracking_platform.h"

#include "engine/core/game_object.h"
#include "engine/core/number_text.h"
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"
#include "marketing_sdk/production/services/service_components.h"
#include "tests/marketing_sdk/production/production_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::AppTracking::ATTStatus;
using Production::AppTracking::AdjustAppTrackingPlatform;

// Tests here read the recorded service calls, the log and the last Adjust configuration, all
// reached through the base fixture.
class AdjustAppTrackingPlatformTest : public ProductionTest {
 protected:
  // Start-up itself makes calls and writes log lines, so both records are cleared before the
  // platform is handed over. What a test then sees comes from its own steps. The caller owns the
  // platform and must keep it while it expects callbacks.
  std::unique_ptr<AdjustAppTrackingPlatform> Started() {
    auto platform = std::make_unique<AdjustAppTrackingPlatform>(*host, settings);
    platform->Initialize(true);
    calls.calls.clear();
    log().Clear();
    return platform;
  }
  // Counts components below the SDK's object rather than asking a platform, so it also shows an
  // object left there by another platform instance.
  size_t AdjustObjects() {
    size_t n = 0;
    for (auto* c : host->gameObject().GetComponentsInChildren<Services::AdjustServiceComponent>(true))
      n += c ? 1 : 0;
    return n;
  }
};

// Consent does not decide whether the service starts: both cases expect Start first and SetEnabled
// second, with False in the sandbox case and True in the production case. Swapping the two calls
// would fail the comparison, because the list is ordered.
TEST_F(AdjustAppTrackingPlatformTest, StartsTheServiceWithTheSettingsTokenAndEnvironment) {
  struct Case {
    const char* name;
    Core::OVAdjustEnvironment environment;
    bool dataSharable;
    const char* start;
  } cases[] = {
      {"SandboxWithoutConsent", Core::OVAdjustEnvironment::Sandbox, false,
       "Adjust.Start(appToken=<set>, environment=Sandbox, allowLogSuppression=False, logLevel=Error, "
       "launchDeferredDeepLinks=True, eventBuffering=False, sendInBackground=False, callbacks=FSfs)"},
      {"ProductionWithConsent", Core::OVAdjustEnvironment::Production, true,
       "Adjust.Start(appToken=<set>, environment=Production, allowLogSuppression=False, logLevel=Error, "
       "launchDeferredDeepLinks=True, eventBuffering=False, sendInBackground=False, callbacks=FSfs)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    // A copy is changed for each case, so the environment chosen here does not leak into the
    // fixture's settings.
    Core::Settings s = settings;
    s.AdjustEnvironment = c.environment;
    AdjustAppTrackingPlatform platform(*host, s);
    platform.Initialize(c.dataSharable);
    EXPECT_EQ(calls.calls,
              (std::vector<std::string>{
                  c.start, std::string("Adjust.SetEnabled(") + engine::ToInvariant(c.dataSharable) + ")"}));
    ASSERT_TRUE(adjust->config);
    // The recorded Start line shows the token only as <set>, so its actual value has to be
    // compared through the stored configuration.
    EXPECT_EQ(adjust->config->appToken, kAppTokenSentinel);
    EXPECT_TRUE(platform.IsInitialized());
  }
  EXPECT_EQ(Messages("INFO").back(), "Adjust, app tracking initialized.");
}

TEST_F(AdjustAppTrackingPlatformTest, TheServiceObjectIsCreatedOnceUnderTheSdkObject) {
  // Both platforms stay alive to the end of the test. The second must find the first one's object
  // under the host instead of adding another, and the log is expected to hold one created line and
  // one found line.
  AdjustAppTrackingPlatform first(*host, settings);
  first.Initialize(true);
  ASSERT_EQ(AdjustObjects(), 1u);
  const auto* component = host->gameObject().GetComponentInChildren<Services::AdjustServiceComponent>(true);
  EXPECT_EQ(component->gameObject().name(), "Adjust");
  // Comparing the parent's address proves the object sits directly below the SDK's object and not
  // deeper in the tree.
  EXPECT_EQ(component->gameObject().transform().parent(), &host->gameObject().transform());
  AdjustAppTrackingPlatform second(*host, settings);
  second.Initialize(true);
  EXPECT_EQ(AdjustObjects(), 1u);
  const auto info = Messages("INFO");
  EXPECT_EQ(
      std::count(info.begin(), info.end(), "Adjust game object created under MarketingSDK game object."), 1);
  EXPECT_EQ(std::count(info.begin(), info.end(), "Adjust game object found under MarketingSDK game object."),
            1);
  // The component asks its service for callbacks every frame.
  const int before = adjust->deliveries;
  // Two platforms are alive but share one component, so three frames give three deliveries and not
  // six.
  StepFrames(3);
  EXPECT_EQ(adjust->deliveries - before, 3);
}

TEST_F(AdjustAppTrackingPlatformTest, WithoutATokenNothingReachesTheServiceEver) {
  Core::Settings s = settings;
  // An empty token counts as not set. Initialize then stops before it creates the service object,
  // which is why the object count stays at zero.
  s.SDKConfigs.AdjustAppToken.clear();
  AdjustAppTrackingPlatform platform(*host, s);
  platform.Initialize(true);
  platform.TrackEvent("tok");
  // A platform that never started reports success for a revenue record and drops it, so the caller
  // gets no error to log. This differs from an unknown ad platform on a started instance, which is
  // refused with an error.
  EXPECT_TRUE(platform.TrackRevenueEvent("IronSource", 1.0, "N", "U", "P").ok());
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_EQ(AdjustObjects(), 0u);
  EXPECT_FALSE(platform.IsInitialized());
  // The list holds one warning, from Initialize; the two tracking calls after it add none.
  EXPECT_EQ(Messages("WARNING"),
            (std::vector<std::string>{"Adjust, adjust app token not set canceling initialization."}));
}

TEST_F(AdjustAppTrackingPlatformTest, EventsGoOutByTokenOnlyOnceStarted) {
  AdjustAppTrackingPlatform platform(*host, settings);
  // An event sent before the start makes no service call and also writes no sent line, so the log
  // does not claim a delivery that never happened.
  platform.TrackEvent("early");
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_FALSE(FindLine("Adjust, track event with token 'early' sent."));
  platform.Initialize(true);
  // Clearing here removes the calls made by the start, so the list below holds just the event and
  // the consent change.
  calls.calls.clear();
  platform.TrackEvent("intimp");
  platform.DataSharableChanged(false);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"Adjust.TrackEvent(intimp)", "Adjust.SetEnabled(False)"}));
  // The event's line is still the last one after DataSharableChanged, so switching the service off
  // adds no line at this level.
  EXPECT_EQ(Messages("INFO").back(), "Adjust, track event with token 'intimp' sent.");
}

TEST_F(AdjustAppTrackingPlatformTest, RevenueRecordsNameTheirSourceOrAreRefused) {
  struct Case {
    const char* name;
    const char* platformID;
    const char* sent;  // null: refused
  } cases[] = {
      {"IronSource", "IronSource", "Adjust.TrackAdRevenue(ironsource_sdk, 0.25, USD, N, U, P)"},
      {"ApplovinMax", "Applovin MAX", "Adjust.TrackAdRevenue(applovin_max_sdk, 0.25, USD, N, U, P)"},
      {"LetterCase", "applovin max", nullptr},
      {"Dummy", "Dummy", nullptr},
      {"None", "", nullptr},
  };
  auto platform = Started();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    log().Clear();
    // With IronSource and 0.25 the call carries ironsource_sdk, the amount, USD and then network,
    // ad unit and placement in that order. The distinct letters N, U and P would reveal swapped
    // arguments.
    const auto result = platform->TrackRevenueEvent(c.platformID, 0.25, "N", "U", "P");
    if (c.sent) {
      EXPECT_TRUE(result.ok());
      EXPECT_EQ(calls.calls, (std::vector<std::string>{c.sent}));
      EXPECT_EQ(Messages("INFO"),
                (std::vector<std::string>{std::string("Adjust, track revenue event with 'platform: ") +
                                          c.platformID +
                                          ", revenue: 0.25, network: N, adUnit: U, placement: P' sent."}));
    } else {
      // The platform returns the error and writes no line itself; logging it is left to the
      // caller, which the manager test below covers. Logging in both places would report one
      // refusal twice.
      EXPECT_EQ(result.error, "Undefined Ad Platform ID.");
      EXPECT_TRUE(calls.calls.empty());
      EXPECT_TRUE(SdkLines().empty());
    }
  }
}

TEST_F(AdjustAppTrackingPlatformTest, TheManagerLogsARefusedRecordAsAnErrorAndNothingIsSent) {
  Core::Settings s = settings;
  // The manager picks its platform by this type name, so the record travels the same route as in
  // the running SDK instead of going straight to a platform built by the test.
  s.AppTrackingPlatformTypeName = AdjustAppTrackingPlatform::FullTypeName;
  Core::AppTracking::AppTrackingManager manager(*host, s);
  manager.Initialize(true, false, engine::DateTime());
  calls.calls.clear();
  log().Clear();
  const auto result = manager.TrackRevenueEvent("Unity Ads", 1.0, "N", "U", "P");
  EXPECT_FALSE(result.ok());
  EXPECT_TRUE(calls.Starting("Adjust.TrackAdRevenue").empty());
  // A missing line has to stop the test here, because the next two checks dereference the result
  // of the same search.
  ASSERT_TRUE(FindLine("Undefined Ad Platform ID."));
  EXPECT_EQ(FindLine("Undefined Ad Platform ID.")->level, "ERROR");
  EXPECT_EQ(FindLine("Undefined Ad Platform ID.")->tag, "TrackRevenueEvent");
}

TEST_F(AdjustAppTrackingPlatformTest, CallbacksLogTheResponseOrSayThereWasNone) {
  struct Case {
    const char* name;
    // Each case drives the recording service, which passes the response on to the callbacks the
    // platform handed over at start-up. Failures are logged as warnings and successes as info. A
    // nullopt message stands for a response that never came and must be logged as Null Response.
    std::function<void(Services::RecordingAdjustService&)> respond;
    const char* level;
    const char* line;
  } cases[] = {
      {"SessionFailure", [](auto& a) { a.RespondSession(false, "offline"); }, "WARNING",
       "Adjust, session track failed - offline"},
      {"SessionFailureNull", [](auto& a) { a.RespondSession(false, std::nullopt); }, "WARNING",
       "Adjust, session track failed - Null Response"},
      {"SessionSuccess", [](auto& a) { a.RespondSession(true, "ok"); }, "INFO",
       "Adjust, session successfully tracked - ok"},
      {"SessionSuccessNull", [](auto& a) { a.RespondSession(true, std::nullopt); }, "INFO",
       "Adjust, session successfully tracked - Null Response"},
      {"EventFailure", [](auto& a) { a.RespondEvent(false, "bad token", "tok"); }, "WARNING",
       "Adjust, event track failed - bad token"},
      {"EventFailureNull", [](auto& a) { a.RespondEvent(false, std::nullopt); }, "WARNING",
       "Adjust, event track failed - Null Response"},
      {"EventSuccess", [](auto& a) { a.RespondEvent(true, "ok", "tok"); }, "INFO",
       "Adjust, event successfully tracked - ok"},
      {"EventSuccessNull", [](auto& a) { a.RespondEvent(true, std::nullopt); }, "INFO",
       "Adjust, event successfully tracked - Null Response"},
  };
  // One started platform serves all cases and is held until the loop ends, so it still exists when
  // the responses arrive.
  auto platform = Started();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    c.respond(*adjust);
    const auto lines = SdkLines();
    // One response must give one line; the size is asserted first because the checks below read
    // element 0.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, c.level);
    EXPECT_EQ(lines[0].message, c.line);
  }
}

TEST_F(AdjustAppTrackingPlatformTest, TrackingPermissionIsNotAvailable) {
  // The platform is never initialized here, so the answer cannot depend on a start-up.
  AdjustAppTrackingPlatform platform(*host, settings);
  std::optional<ATTStatus> answer;
  platform.ShowATTDialogOrGetStatus([&](ATTStatus s) { answer = s; });
  EXPECT_EQ(answer, ATTStatus::NotAvailable);  // synchronously
  // An empty callback must be accepted, since calling an empty std::function would throw.
  platform.ShowATTDialogOrGetStatus({});
  EXPECT_EQ(platform.GetATTStatus(), ATTStatus::NotAvailable);
  platform.UpdateConversionValue(12);
  EXPECT_TRUE(calls.calls.empty());
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
