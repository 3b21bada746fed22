// The Facebook analytics platform: start-up paths, activations on resume and the parameter map.
#include "marketing_sdk/production/analytics/facebook_analytics_platform.h"

#include "tests/marketing_sdk/production/production_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::Analytics::EventParameter;
using Production::Analytics::FacebookAnalyticsPlatform;

class FacebookAnalyticsPlatformTest : public ProductionTest {
 protected:
  // FinishInitialize plays the service's late answer. The switches and the first activation are
  // sent only then, so clearing the records any earlier would leave those calls in the lists that
  // tests compare. Consent defaults to true for tests that do not depend on it.
  std::unique_ptr<FacebookAnalyticsPlatform> Started(bool dataSharable = true) {
    auto platform = std::make_unique<FacebookAnalyticsPlatform>(*host, settings);
    platform->Initialize(dataSharable);
    facebook->FinishInitialize();
    calls.calls.clear();
    log().Clear();
    return platform;
  }
};

TEST_F(FacebookAnalyticsPlatformTest, StartUpPaths) {
  struct Case {
    const char* name;
    bool appId;
    bool alreadyInitialized;
    bool initFails;
    // The expected calls are ordered: a successful start initializes, sets both switches from the
    // consent value and activates the app last. A failed start ends after Initialize, and a
    // missing app id reaches the service not at all.
    std::vector<std::string> calls;
    std::vector<std::string> lines;  // SDK lines, any level, in order
    bool initialized;
  } cases[] = {
      {"Succeeds",
       true,
       false,
       false,
       {"Facebook.Initialize()", "Facebook.SetAutomaticLogging(False)",
        "Facebook.SetAdvertiserIdCollection(False)", "Facebook.ActivateApp()"},
       {"Facebook, starting SDK initialize.", "Facebook, SDK initialized."},
       true},
      {"Fails",
       true,
       false,
       true,
       {"Facebook.Initialize()"},
       {"Facebook, starting SDK initialize.", "Facebook, failed to initialize SDK."},
       false},
      // Started by someone else: the switches and the report, but no second start nor activation.
      {"AlreadyInitialized",
       true,
       true,
       false,
       {"Facebook.SetAutomaticLogging(False)", "Facebook.SetAdvertiserIdCollection(False)"},
       {"Facebook, SDK already initialized."},
       true},
      {"NoAppId",
       false,
       false,
       false,
       {},
       {"Facebook, Facebook app id not set canceling initialization."},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.calls.clear();
    log().Clear();
    // The service object is shared by all cases, so both flags are set every time; otherwise the
    // state one case leaves behind would decide the path of the next.
    facebook->initialized = c.alreadyInitialized;
    facebook->initFails = c.initFails;
    Core::Settings s = settings;
    if (!c.appId) s.SDKConfigs.FacebookAppId.clear();
    FacebookAnalyticsPlatform platform(*host, s);
    int finished = 0;
    // The handler is added before Initialize, so a finish raised during that call is counted too.
    platform.OnInitializeFinished.Add([&] { ++finished; });
    platform.Initialize(false);
    // This runs for every case, including those that never asked the service to start, and must
    // then change nothing. In the already initialized case, for instance, the finish count has to
    // stay at 1.
    facebook->FinishInitialize();
    EXPECT_EQ(calls.calls, c.calls);
    std::vector<std::string> lines;
    for (const auto& l : SdkLines()) lines.push_back(l.message);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(platform.IsInitialized(), c.initialized);
    // The finish signal is tied to success: a failed start or a missing app id leaves the count at
    // 0, so listeners cannot take it as a sign that the attempt merely ended.
    EXPECT_EQ(finished, c.initialized ? 1 : 0);
  }
}

TEST_F(FacebookAnalyticsPlatformTest, ALateInitCallbackFindsThePlatformReadyForItsCache) {
  FacebookAnalyticsPlatform platform(*host, settings);
  platform.Initialize(true);
  // Passing frames alone must not make the platform ready; only the service's answer does. The
  // consent given to Initialize has to be remembered until then, as both switches are sent with
  // True afterwards.
  StepFrames(5);
  EXPECT_FALSE(platform.IsInitialized());
  facebook->FinishInitialize();
  EXPECT_TRUE(platform.IsInitialized());
  EXPECT_EQ(calls.Starting("Facebook.Set"),
            (std::vector<std::string>{"Facebook.SetAutomaticLogging(True)",
                                      "Facebook.SetAdvertiserIdCollection(True)"}));
}

TEST_F(FacebookAnalyticsPlatformTest, EachResumeAfterTheStartReportsOneActivation) {
  FacebookAnalyticsPlatform early(*host, settings);
  early.OnApplicationPause(false);  // before any start: nothing
  EXPECT_TRUE(calls.calls.empty());
  auto platform = Started();
  platform->OnApplicationPause(true);
  EXPECT_TRUE(calls.calls.empty());
  platform->OnApplicationPause(false);
  // A second resume with no pause between still counts, so two resumes give two activations. Going
  // into pause gives none.
  platform->OnApplicationPause(false);
  EXPECT_EQ(calls.calls, std::vector<std::string>(2, "Facebook.ActivateApp()"));
  EXPECT_EQ(Messages("INFO"),
            std::vector<std::string>(2, "Facebook, SDK already initialized, calling Activate App."));
}

TEST_F(FacebookAnalyticsPlatformTest, ConsentMovesBothSwitchesOnceStarted) {
  FacebookAnalyticsPlatform before(*host, settings);
  before.DataSharableChanged(true);  // service not started: only remembered
  EXPECT_TRUE(calls.calls.empty());
  EXPECT_TRUE(before.dataSharable());
  // This platform starts without consent, so the True in both switches below can only come from
  // the change.
  auto platform = Started(false);
  platform->DataSharableChanged(true);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"Facebook.SetAutomaticLogging(True)",
                                                   "Facebook.SetAdvertiserIdCollection(True)"}));
}

TEST_F(FacebookAnalyticsPlatformTest, EventsAndTheParameterMap) {
  auto platform = Started();
  // The key a appears twice. Parameters go into a map, so the later value wins: a=1, b=x, a=2 is
  // sent as a=2, b=x.
  const std::vector<EventParameter> repeated{{"a", engine::Value(int32_t{1})},
                                             {"b", engine::Value(std::string("x"))},
                                             {"a", engine::Value(int32_t{2})}};
  platform->LogGenericEvent("Tap");
  platform->LogGenericEventWithParams("Shop", repeated);
  // An empty parameter list sends no event at all, not even a plain one, and is logged as an
  // error.
  platform->LogGenericEventWithParams("Shop", {});
  // User properties produce neither a service call nor an info line on this platform, which is why
  // Tier is missing from both lists below.
  platform->SetUserProperty("Tier", "Gold");
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"Facebook.LogAppEvent(Tap, none)",
                                                   "Facebook.LogAppEvent(Shop, none, a=2, b=x)"}));
  EXPECT_EQ(Messages("INFO"),
            (std::vector<std::string>{"Facebook, log event with key 'Tap' sent.",
                                      "Facebook, parametered log event with key 'Shop' sent."}));
  EXPECT_EQ(Messages("ERROR"),
            (std::vector<std::string>{
                "Facebook, no parameters found to send with event, use LogGenericEvent instead."}));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
