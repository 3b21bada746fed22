// The Firebase analytics platform: typed parameters, the shared start-up and the consent.
#include "marketing_sdk/production/analytics/firebase_analytics_platform.h"

#include "marketing_sdk/production/firebase_sdk/firebase_sdk_controller.h"
#include "tests/marketing_sdk/production/production_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::Analytics::EventParameter;
using Production::Analytics::FirebaseAnalyticsPlatform;

class FirebaseAnalyticsPlatformTest : public ProductionTest {
 protected:
  // The start-up waits for the dependency check, so the check is finished here before the records
  // are cleared. Without that step the platform would still be uninitialized when a test receives
  // it.
  std::unique_ptr<FirebaseAnalyticsPlatform> Started() {
    auto platform = std::make_unique<FirebaseAnalyticsPlatform>(*host, settings);
    platform->Initialize(true);
    firebase->FinishDependencyCheck();
    calls.calls.clear();
    log().Clear();
    return platform;
  }
};

TEST_F(FirebaseAnalyticsPlatformTest, IsInitializedWhenTheSharedStartUpFinishes) {
  FirebaseAnalyticsPlatform platform(*host, settings);
  int finished = 0;
  platform.OnInitializeFinished.Add([&] { ++finished; });
  platform.Initialize(false);
  EXPECT_FALSE(platform.IsInitialized());
  firebase->FinishDependencyCheck();
  EXPECT_TRUE(platform.IsInitialized());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(platform.PlatformID(), "Firebase");
  // Collection is set only after the check, using the consent given to Initialize, here false. The
  // start-up still counts as finished without consent.
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"Firebase.CheckAndFixDependencies()",
                                                   "Firebase.SetAnalyticsCollectionEnabled(False)"}));
  const auto info = Messages("INFO");
  // Just the last four lines are compared, so lines logged earlier do not matter. Their order
  // shows that the controller announces its finish before the platform reports its own.
  EXPECT_EQ(std::vector<std::string>(info.end() - 4, info.end()),
            (std::vector<std::string>{"Firebase, analytics starting SDK initialize.",
                                      "Firebase CheckAndFixDependenciesAsync method is being called.",
                                      "Firebase Initialize Finished", "Firebase, analytics initialized."}));
}

TEST_F(FirebaseAnalyticsPlatformTest, AFailedStartUpLeavesThePlatformUninitialized) {
  // The result must be set before the check is finished, since that is when the controller
  // receives it.
  firebase->dependencyResult = Services::FirebaseService::DependencyStatus::Missing;
  FirebaseAnalyticsPlatform platform(*host, settings);
  platform.Initialize(true);
  firebase->FinishDependencyCheck();
  EXPECT_FALSE(platform.IsInitialized());
}

TEST_F(FirebaseAnalyticsPlatformTest, APlatformGoneBeforeTheStartUpFinishesIsNotCalledBack) {
  auto platform = std::make_unique<FirebaseAnalyticsPlatform>(*host, settings);
  platform->Initialize(true);
  // The controller still has a callback registered for this platform when it is destroyed. The
  // shared start-up must complete all the same, as other callers may be waiting for it.
  platform.reset();
  firebase->FinishDependencyCheck();  // must not reach the freed platform
  EXPECT_TRUE(Production::FirebaseSDK::FirebaseSDKController::IsInitialized());
}

TEST_F(FirebaseAnalyticsPlatformTest, ParametersKeepTheirNameAndGetTheirType) {
  auto p = [](std::string name, engine::Value v) { return EventParameter{std::move(name), std::move(v)}; };
  // Both integer widths are sent as int and both floating types as double; a bool becomes text,
  // and an empty value becomes empty text instead of being left out. 5000000000 is above the
  // 32-bit limit of 2147483647, so narrowing would show. 0.1f widened to double prints as
  // 0.10000000149011612, while the double 0.1 prints as 0.1.
  const std::vector<EventParameter> parameters{
      p("count", int32_t{3}), p("ratio", 0.5f), p("mode", std::string("hard")), p("big", int64_t{5000000000}),
      p("precise", 0.1),      p("flag", true),  p("missing", engine::Value{}),  p("tenth", 0.1f),
  };
  auto platform = Started();
  platform->LogGenericEventWithParams("Shop", parameters);
  EXPECT_EQ(calls.calls, (std::vector<std::string>{
                             "Firebase.LogEvent(Shop, count=int:3, ratio=double:0.5, mode=text:hard, "
                             "big=int:5000000000, precise=double:0.1, flag=text:True, missing=text:, "
                             "tenth=double:0.10000000149011612)"}));
  EXPECT_EQ(Messages("INFO"),
            (std::vector<std::string>{"Firebase, parametered log event with key 'Shop' sent."}));
}

TEST_F(FirebaseAnalyticsPlatformTest, GenericEventsUserPropertiesAndMissingParameters) {
  auto platform = Started();
  platform->LogGenericEvent("Tap");
  platform->SetUserProperty("Tier", "Gold");
  // With no parameters the event is refused with an error and not sent under its bare name, so
  // Shop is absent from the calls.
  platform->LogGenericEventWithParams("Shop", {});
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"Firebase.LogEvent(Tap)", "Firebase.SetUserProperty(Tier, Gold)"}));
  EXPECT_EQ(Messages("INFO"), (std::vector<std::string>{"Firebase, log event with key 'Tap' sent."}));
  EXPECT_EQ(Messages("ERROR"),
            (std::vector<std::string>{
                "Firebase, no parameters found to send with event, use LogGenericEvent instead."}));
}

TEST_F(FirebaseAnalyticsPlatformTest, ConsentChangesReachTheServiceOnlyAfterTheStartUp) {
  FirebaseAnalyticsPlatform platform(*host, settings);
  platform.Initialize(true);
  platform.DataSharableChanged(false);  // dropped: the start-up applies Initialize's value
  firebase->FinishDependencyCheck();
  platform.DataSharableChanged(false);
  // The prefix filter leaves out the dependency check. Of the two changes only the second arrives,
  // so the list reads True from the start-up and then False.
  EXPECT_EQ(calls.Starting("Firebase.SetAnalytics"),
            (std::vector<std::string>{"Firebase.SetAnalyticsCollectionEnabled(True)",
                                      "Firebase.SetAnalyticsCollectionEnabled(False)"}));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
