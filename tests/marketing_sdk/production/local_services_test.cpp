// The local service layers the game uses: their switches, the services' rules, what reaches the
// outbox and when it is written.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "marketing_sdk/production/services/adjust_service.h"
#include "marketing_sdk/production/services/facebook_service.h"
#include "marketing_sdk/production/services/firebase_service.h"
#include "marketing_sdk/production/services/game_analytics_service.h"
#include "marketing_sdk/production/services/local/local_adjust_service.h"
#include "marketing_sdk/production/services/local/local_facebook_service.h"
#include "marketing_sdk/production/services/local/local_firebase_service.h"
#include "marketing_sdk/production/services/local/local_game_analytics_service.h"
#include "marketing_sdk/production/services/outbox.h"
#include "marketing_sdk/production/services/service_components.h"
#include "marketing_sdk/production/services/service_hub.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace Orvane::MarketingSDK::Production::Services {
namespace {

using engine::LogType;
using GA = GameAnalyticsService;

// Runs the real local services over an outbox in a temporary folder. The services are reached
// through static ServiceHub functions, so state would carry over between tests if SetUp did not
// install them anew.
class LocalServicesTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { ServiceHub::InstallLocal(Outbox::OpenInFolder(dir.path()), world()); }
  Outbox& outbox() { return *ServiceHub::CurrentOutbox(); }
  // Rows as "Service|kind|name|parameters", the pending ones included.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    // The limit is far above the nine rows that SendOneOfEach can add, so nothing is cut off.
    for (const auto& e : outbox().Last(1000))
      rows.push_back(e.service + "|" + e.kind + "|" + e.name + "|" + e.parameters);
    return rows;
  }
  // Every service started, switched on and past its first frame.
  void StartAll() {
    // Both the start and the switch are needed before a service takes every kind of event; the
    // tests below take one of them away at a time.
    ServiceHub::GameAnalytics().SetEventSubmission(true);
    ServiceHub::GameAnalytics().Start();
    ServiceHub::Firebase().CheckAndFixDependencies({});
    ServiceHub::Firebase().SetAnalyticsCollectionEnabled(true);
    ServiceHub::Facebook().Initialize({});
    ServiceHub::Facebook().SetAutomaticLogging(true);
    AdjustService::Config config;
    config.appToken = "token";
    ServiceHub::Adjust().Start(std::move(config));
    // The Firebase check and the Facebook start complete on a later frame, so events sent before
    // this Step would be refused.
    Step();
    ServiceHub::Adjust().DeliverCallbacks();  // the session
    // Removes the session row that Adjust has recorded, so a test begins with an empty outbox.
    outbox().Clear();
  }
  // One event of each kind of each service.
  void SendOneOfEach() {
    // Nine calls in all: three for GameAnalytics and two for each of the other services. The
    // warning count in EventsBeforeTheServiceStartedAreRefused depends on this number.
    ServiceHub::GameAnalytics().SendDesignEvent("Tap");
    ServiceHub::GameAnalytics().SendProgressionEvent(GA::ProgressionStatus::Complete, "3", "L3", "42.5");
    ServiceHub::GameAnalytics().SendAdEvent(GA::AdAction::Show, GA::AdType::Interstitial, "Applovin MAX",
                                            "U1");
    const FirebaseService::Parameter p{"count", int64_t{3}};
    ServiceHub::Firebase().LogEvent("Shop", std::span(&p, 1));
    ServiceHub::Firebase().SetUserProperty("Tier", "Gold");
    // The Facebook parameter holds a pointer to this value, so it needs a name and must live until
    // LogAppEvent returns.
    const engine::Value v(std::string("x"));
    const FacebookService::Parameter f{"mode", &v};
    ServiceHub::Facebook().LogAppEvent("Shop", std::nullopt, std::span(&f, 1));
    ServiceHub::Facebook().ActivateApp();
    ServiceHub::Adjust().TrackEvent("intimp");
    ServiceHub::Adjust().TrackAdRevenue({"ironsource_sdk", 0.25, "USD", "N", "U", "P"});
  }

  // Built with the fixture, before SetUp opens the outbox in it. A test can open a second outbox
  // on the same path to see what has reached the disk.
  engine::testing::TempDir dir;
};

// Rows come back in the order of sending. Parameter values keep their type in the JSON: the count
// is the number 3, while the progression levels were passed as text and stay quoted.
TEST_F(LocalServicesTest, EachServiceWritesWhatItTakes) {
  StartAll();
  SendOneOfEach();
  EXPECT_EQ(
      Rows(),
      (std::vector<std::string>{
          "GameAnalytics|design|Tap|{}",
          R"(GameAnalytics|progression|Complete|{"level1":"3","level2":"L3","level3":"42.5"})",
          R"(GameAnalytics|ad|Show|{"adType":"Interstitial","adSdkName":"Applovin MAX","adPlacement":"U1"})",
          R"(Firebase|event|Shop|{"count":3})",
          R"(Firebase|user property|Tier|{"value":"Gold"})",
          R"(Facebook|event|Shop|{"mode":"x"})",
          "Facebook|activation|AppActivated|{}",
          "Adjust|event|intimp|{}",
          R"(Adjust|ad revenue|ironsource_sdk|{"revenue":0.25,"currency":"USD","network":"N","adUnit":"U","placement":"P"})",
      }));
  EXPECT_EQ(log().Count(LogType::Warning), 0u);
}

// Turns off one switch at a time on started services. Facebook is the exception in the table: its
// automatic logging covers the activation, so an explicitly logged event is still written.
TEST_F(LocalServicesTest, NothingIsWrittenWhileASwitchIsOff) {
  struct Case {
    const char* name;
    std::function<void(bool)> set;
    const char* service;
    std::vector<std::string> stillWritten;  // kinds of that service not under this switch
  } cases[] = {
      {"EventSubmission",
       [](bool on) { ServiceHub::GameAnalytics().SetEventSubmission(on); },
       "GameAnalytics",
       {}},
      {"AnalyticsCollection",
       [](bool on) { ServiceHub::Firebase().SetAnalyticsCollectionEnabled(on); },
       "Firebase",
       {}},
      {"AutomaticLogging",
       [](bool on) { ServiceHub::Facebook().SetAutomaticLogging(on); },
       "Facebook",
       {"event"}},
      {"Enabled", [](bool on) { ServiceHub::Adjust().SetEnabled(on); }, "Adjust", {}},
  };
  StartAll();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    outbox().Clear();
    c.set(false);
    // All services send, not just the one switched off, so the rows are filtered by service below.
    SendOneOfEach();
    std::vector<std::string> kinds;
    for (const auto& e : outbox().Last(1000))
      if (e.service == c.service) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.stillWritten);
    // Restores the switch, so the next case again has a single one off.
    c.set(true);
  }
}

// A refused event costs one warning and leaves no row. Several cases sit one step past a limit: 26
// parameters where 25 are allowed, 101 characters where 100 are. In Shop:1,5 the parts are split
// at the colon, so the comma belongs to part 2.
TEST_F(LocalServicesTest, WhatTheServicesRefuseIsAWarningAndNoRow) {
  StartAll();
  struct Case {
    const char* name;
    std::function<void()> send;
    const char* warning;
  } cases[] = {
      {"DesignId", [] { ServiceHub::GameAnalytics().SendDesignEvent("Shop:1,5"); },
       "GameAnalytics: design event 'Shop:1,5' refused: part 2 holds a character other than letters, digits, "
       "space "
       "and -_.()!?"},
      {"FirebaseName", [] { ServiceHub::Firebase().LogEvent("ga_level", {}); },
       "Firebase: event 'ga_level' refused: the prefix 'ga_' is reserved"},
      {"FirebaseParameterCount",
       [] {
         // The same parameter 26 times is enough, as the refusal is about the count.
         std::vector<FirebaseService::Parameter> many(26, {"p", int64_t{1}});
         ServiceHub::Firebase().LogEvent("Shop", many);
       },
       "Firebase: event 'Shop' refused: it has 26 parameters (at most 25)"},
      {"FirebaseTextValue",
       [] {
         const std::string longText(101, 'x');
         // The parameter is a view into longText, so the string must stay alive until LogEvent
         // returns.
         const FirebaseService::Parameter p{"t", std::string_view(longText)};
         ServiceHub::Firebase().LogEvent("Shop", std::span(&p, 1));
       },
       "Firebase: event 'Shop' refused: the value of 't' is 101 characters long (at most 100)"},
      {"FirebaseUserProperty",
       [] { ServiceHub::Firebase().SetUserProperty("ConversionInterstitialCount", "2"); },
       "Firebase: user property 'ConversionInterstitialCount' refused: the name is 27 characters long (at "
       "most 24)"},
      {"FacebookName", [] { ServiceHub::Facebook().LogAppEvent("-Shop", std::nullopt, {}); },
       "Facebook: app event '-Shop' refused: the event name '-Shop' does not start with a letter, digit or "
       "'_'"},
      {"FacebookParameterName",
       [] {
         const engine::Value v(int32_t{1});
         const FacebookService::Parameter p{"a.b", &v};
         ServiceHub::Facebook().LogAppEvent("Shop", std::nullopt, std::span(&p, 1));
       },
       "Facebook: app event 'Shop' refused: the parameter name 'a.b' holds a character other than letters, "
       "digits, "
       "'_', space and '-'"},
      {"AdjustToken", [] { ServiceHub::Adjust().TrackEvent(""); },
       "Adjust: event refused: the event token is empty"},
      {"AdjustRevenue",
       [] {
         ServiceHub::Adjust().TrackAdRevenue({"ironsource_sdk", -1.0, "USD", "N", "U", "P"});
       },
       "Adjust: ad revenue from 'ironsource_sdk' refused: the revenue is not a number of at least 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    c.send();
    // Checks every row, not just those of the service at hand; this works because StartAll emptied
    // the outbox and no case may add to it.
    EXPECT_TRUE(Rows().empty());
    // Also guards the next line, which reads the last log entry and needs one to exist.
    ASSERT_EQ(log().Count(LogType::Warning), 1u);
    EXPECT_EQ(log().entries.back().text, c.warning);
  }
}

// The three switches are on, so the refusals can come only from the services not having started.
// One warning is expected for each of the nine events.
TEST_F(LocalServicesTest, EventsBeforeTheServiceStartedAreRefused) {
  ServiceHub::GameAnalytics().SetEventSubmission(true);
  ServiceHub::Firebase().SetAnalyticsCollectionEnabled(true);
  ServiceHub::Facebook().SetAutomaticLogging(true);
  SendOneOfEach();
  // A frame and a delivery give events that were wrongly queued the chance to show up as rows.
  Step();
  ServiceHub::Adjust().DeliverCallbacks();
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(log().Count(LogType::Warning), 9u);
}

// Neither answer may arrive inside the call that asks for it: the list is still empty after both
// calls, and one frame later it holds both, in the order of asking.
TEST_F(LocalServicesTest, TheFirebaseCheckAndTheFacebookStartAnswerOnALaterFrame) {
  std::vector<std::string> answers;
  ServiceHub::Firebase().CheckAndFixDependencies([&](FirebaseService::DependencyStatus s) {
    answers.push_back(std::string("Firebase ") + ToString(s));
  });
  ServiceHub::Facebook().Initialize([&] {
    // The Facebook callback carries no result, so the outcome has to be asked from the service,
    // which must already be up to date at that moment.
    answers.push_back(std::string("Facebook ") +
                      (ServiceHub::Facebook().IsInitialized() ? "ready" : "failed"));
  });
  EXPECT_TRUE(answers.empty());
  EXPECT_FALSE(ServiceHub::Facebook().IsInitialized());
  Step();
  EXPECT_EQ(answers, (std::vector<std::string>{"Firebase Available", "Facebook ready"}));
}

// Starting while disabled records no session. An event tracked in that state is answered with a
// failure and is not kept for later, so enabling the service does not bring it back.
TEST_F(LocalServicesTest, AdjustTracksTheSessionAtItsFirstEnabledFrameAndCallsBackLater) {
  std::vector<std::string> callbacks;
  AdjustService::Config config;
  config.appToken = "token";
  config.onSessionSuccess = [&](const AdjustService::SessionResponse* r) {
    callbacks.push_back("session " + r->message);
  };
  config.onEventSuccess = [&](const AdjustService::EventResponse* r) {
    callbacks.push_back("event " + r->eventToken + " " + r->message);
  };
  config.onEventFailure = [&](const AdjustService::EventResponse* r) {
    callbacks.push_back("failed " + r->eventToken + " " + r->message);
  };
  AdjustService& adjust = ServiceHub::Adjust();
  adjust.Start(std::move(config));
  // Comes before the first frame, so the service has had no enabled frame on which to track its
  // session.
  adjust.SetEnabled(false);
  adjust.TrackEvent("early");
  auto* object = world().CreateObject("Adjust");
  // With this component in the world, frames deliver the callbacks; other tests here call
  // DeliverCallbacks by hand.
  object->AddComponent<AdjustServiceComponent>();
  // Two frames pass while disabled, which shows that the session waits for the switch and not just
  // for a frame.
  StepFrames(2);
  EXPECT_EQ(callbacks, (std::vector<std::string>{"failed early tracking is disabled"}));
  EXPECT_TRUE(Rows().empty());
  adjust.SetEnabled(true);
  adjust.TrackEvent("intimp");
  EXPECT_EQ(callbacks.size(), 1u);  // not inside the call
  Step();
  // The session comes before the event, although TrackEvent ran before the frame that delivered
  // both. The failure of early is still there once and is not repeated.
  EXPECT_EQ(callbacks, (std::vector<std::string>{"failed early tracking is disabled",
                                                 "session session recorded in the outbox",
                                                 "event intimp event recorded in the outbox"}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{R"(Adjust|session|session|{"environment":"Sandbox"})",
                                              "Adjust|event|intimp|{}"}));
}

// A config without a token is refused at Start, and the service stays unstarted: the event that
// follows leaves no row.
TEST_F(LocalServicesTest, AdjustNeedsAnAppTokenAndNeverKeepsIt) {
  AdjustService::Config config;
  ServiceHub::Adjust().Start(config);
  EXPECT_EQ(log().entries.back().text, "Adjust: start refused: the app token is empty");
  ServiceHub::Adjust().TrackEvent("tok");
  EXPECT_TRUE(Rows().empty());
}

TEST_F(LocalServicesTest, RowsOfAFrameAreOnDiskAtItsEnd) {
  StartAll();
  // Writes out what StartAll left behind, so the pending rows seen next come from Tap alone.
  ASSERT_TRUE(outbox().Commit());
  ServiceHub::GameAnalytics().SendDesignEvent("Tap");
  EXPECT_TRUE(outbox().HasPendingRows());
  Step();
  EXPECT_FALSE(outbox().HasPendingRows());
  std::vector<std::string> onDisk;
  // A second outbox on the same folder sees just what was written to disk, whereas Rows() would
  // include pending rows too. Finding Tap alone also shows that the clearing in StartAll reached
  // the disk.
  Outbox::OpenInFolder(dir.path())->ForEach([&](const Outbox::Event& e) { onDisk.push_back(e.name); });
  EXPECT_EQ(onDisk, (std::vector<std::string>{"Tap"}));
}

// Adding the component again must find the existing one, so repeated starts on the same host do
// not pile up components.
TEST_F(LocalServicesTest, GameAnalyticsPutsOneComponentOnItsHost) {
  auto* host = world().CreateObject("MarketingSDK");
  ServiceHub::GameAnalytics().AddComponent(*host);
  ServiceHub::GameAnalytics().AddComponent(*host);
  EXPECT_EQ(host->GetComponents<GameAnalyticsComponent>().size(), 1u);
}

}  // namespace
}  // namespace Orvane::MarketingSDK::Production::Services
