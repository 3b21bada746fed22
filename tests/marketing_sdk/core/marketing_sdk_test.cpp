/*
 * Exercises the SDK facade as a whole: reading settings, keeping a single instance, recording the
 * first session, starting managers in stages, and relaying ad, consent and tracking events to
 * analytics and attribution. Tests write settings and PlayerPrefs first, then create the SDK and
 * step frames, since managers start over several frames and analytics waits for a consent result.
 * The recording platforms keep their calls as text, so relays are checked by comparing strings and
 * their order. Remote config values are static, and some tests set them by hand before reporting
 * loading as completed.
 */
#include "marketing_sdk/core/marketing_sdk.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/services/network.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "marketing_sdk/core/app_tracking/app_group_manager.h"
#include "marketing_sdk/core/app_tracking/app_tracking_manager.h"
#include "marketing_sdk/core/consent/gdpr_manager.h"
#include "marketing_sdk/core/info_dialog_panel.h"
#include "marketing_sdk/core/marketing_sdk_remote_configs.h"
#include "marketing_sdk/core/native/native_controller.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::MarketingSDK;
using nlohmann::json;
using MarketingSDKTest = SdkTest;

constexpr const char* kMissing =
    "Could not find Marketing Settings file in Resources folder. You can use top bar menu to create one. "
    "Aborting "
    "Marketing SDK initialization!";

// Uses at, so a test whose boot made no analytics platform fails with an exception instead of
// reading outside the list.
RecordingAnalyticsPlatform& Analytics(size_t i = 0) { return *RecordingAnalyticsPlatform::live.at(i); }

TEST_F(MarketingSDKTest, MissingOrMalformedSettingsAbortTheSdkAndTheWorldRunsOn) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    const char* detail;  // also logged: where it went wrong
  };
  const Case cases[] = {
      {"missing", std::nullopt, "MarketingSettings"},
      {"malformed", std::string("{\n  \"LogLevel\": \"Info\",\n  oops\n}"), "at line 3, column 3"},
      {"no object", std::string(R"(["ShowDummyAds"])"), "must be a JSON object, but is array"},
  };
  constexpr const char* kRefused = "The Marketing Settings file was found but refused: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWorld();
    log().Clear();
    if (c.file) WriteResource("MarketingSettings", *c.file);
    MarketingSDK* sdk = CreateSdk(c.name);
    // A file that exists is never reported as missing: the one error says what was refused.
    const bool missing = !c.file;
    EXPECT_EQ(log().Contains(kMissing), missing);
    EXPECT_EQ(log().ContainsSubstring(kRefused), !missing);
    EXPECT_TRUE(log().ContainsSubstring(c.detail));
    if (!missing) {
      EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
    }
    // Without an instance the static accessors return null, so callers have to check them before
    // use.
    EXPECT_EQ(MarketingSDK::Instance(), nullptr);
    EXPECT_EQ(MarketingSDK::Ads(), nullptr);
    // The component itself still exists after the abort. Running frames shows that it starts
    // nothing later and that the world keeps going.
    StepFrames(3);
    EXPECT_TRUE(sdk->AllManagers().empty());
    EXPECT_FALSE(log().ContainsSubstring("Started Marketing SDK initialization."));
    // Destroyed through the pointer from CreateSdk, because Instance is null after an abort.
    engine::Destroy(&sdk->gameObject());
    Step();
  }
}

// Every identifier, key and token of the settings asset.
constexpr const char* kConfigFields[] = {
    "GameID",
    "PublisherName",
    "AdjustAppToken",
    "AdjustInterstitialClickEvent",
    "AdjustInterstitialImpressionEvent",
    "AdjustInterstitialMissedOpportunityEvent",
    "AdjustRewardedImpressionEvent",
    "AdjustRewardedMissedOpportunityEvent",
    "AdjustBannerImpressionEvent",
    "IronSourceAndroidAppKey",
    "IronSourceIOSAppKey",
    "ApplovinMaxSdkKey",
    "AppLovinAndroidBannerAdUnitId",
    "AppLovinAndroidInterstitialAdUnitId",
    "AppLovinAndroidRewardedVideoAdUnitId",
    "AppLovinIOSBannerAdUnitId",
    "AppLovinIOSInterstitialAdUnitId",
    "AppLovinIOSRewardedVideoAdUnitId",
    "AdMobAndroidAppId",
    "AdMobIOSAppId",
    "FacebookAppId",
    "GameAnalyticsAndroidGameKey",
    "GameAnalyticsAndroidSecretKey",
    "GameAnalyticsIOSGameKey",
    "GameAnalyticsIOSSecretKey",
    "CloudProjectId",
    "PrivacyPolicyURL",
    "TermsOfUseURL",
    "AppGroupEncryptionKey",
    "AppGroupIdentifier",
    "AppGroupApplicationAuthorityTemplate",
};

// A settings asset with a sentinel secret in every key/token field, then damaged at every secret
// in the ways a parser quotes what it read: cut inside the value, a bad escape, a control
// character, a missing comma after it, an unquoted value. No line the SDK or the engine writes
// may carry a sentinel.
TEST_F(MarketingSDKTest, DamagedSettingsNeverQuoteTheSecretsTheyHold) {
  json configs = json::object();
  for (const char* field : kConfigFields) configs[field] = std::string("SENTINEL-") + field;
  const std::string whole = DummySettings({{"SDKConfigs", configs}}).dump(2);
  std::vector<std::pair<std::string, std::string>> damaged;
  for (const char* field : kConfigFields) {
    // The quotes are part of the search text, so a field's value cannot match inside a longer one.
    const std::string value = std::string("\"SENTINEL-") + field + "\"";
    const size_t at = whole.find(value);
    ASSERT_NE(at, std::string::npos);
    const std::string head = whole.substr(0, at), tail = whole.substr(at + value.size());
    const std::string secret = value.substr(1, value.size() - 2);
    // Keeps the opening quote and drops the last two characters together with the closing quote.
    // For GameID the file ends in "SENTINEL-Game.
    damaged.push_back({std::string(field) + " cut", whole.substr(0, at + value.size() - 3)});
    damaged.push_back({std::string(field) + " escape", head + "\"" + secret + "\\q\"" + tail});
    // The control character is the single byte 1. The hex escape ends there because the backslash
    // that follows is no hex digit.
    damaged.push_back({std::string(field) + " control", head + "\"" + secret + "\x01\"" + tail});
    damaged.push_back({std::string(field) + " comma", head + value + " \"" + secret + "\"" + tail});
    damaged.push_back({std::string(field) + " bare", head + secret + tail});
    damaged.push_back({std::string(field) + " as key", head + value + ": " + value + tail});
  }
  // 31 fields with six kinds of damage each give 186 files, and each one runs in a fresh world.
  for (const auto& [name, text] : damaged) {
    SCOPED_TRACE(name);
    FreshWorld();
    log().Clear();
    WriteResource("MarketingSettings", text);
    MarketingSDK* sdk = CreateSdk();
    StepFrames(2);
    ASSERT_FALSE(log().entries.empty());
    // The refusal must still name the file, so the test cannot pass on a log that says nothing
    // useful.
    EXPECT_TRUE(log().ContainsSubstring("MarketingSettings.json"));
    // Searches for the common prefix alone, so a value quoted only in part is caught too.
    for (const auto& entry : log().entries)
      EXPECT_EQ(entry.text.find("SENTINEL"), std::string::npos) << entry.text;
    engine::Destroy(&sdk->gameObject());
    Step();
  }
}

// One wrongly typed field does not reject the asset: it is named with the file, keeps its
// default, and the SDK starts with the rest.
TEST_F(MarketingSDKTest, AWronglyTypedFieldIsNamedAndTheSdkStarts) {
  // Three separate mistakes: a text for a boolean, a number for a nested text, and a misspelt
  // field name. Each is reported on its own and none stops the start.
  Boot({{"ShowDummyAds", "yes"}, {"SDKConfigs", {{"AdjustAppToken", 42}}}, {"LogLevell", "Info"}});
  StepFrames(2);
  EXPECT_NE(MarketingSDK::Instance(), nullptr);
  // The text "yes" is not read as true; the field stays at its default.
  EXPECT_FALSE(MarketingSDK::Settings()->ShowDummyAds);
  EXPECT_TRUE(log().ContainsSubstring(
      "MarketingSettings.json: field 'ShowDummyAds': must be true or false, but is string"));
  EXPECT_TRUE(log().ContainsSubstring(
      "MarketingSettings.json: field 'SDKConfigs.AdjustAppToken': must be a text, but is number"));
  EXPECT_TRUE(
      log().ContainsSubstring("MarketingSettings.json: unknown field 'LogLevell' (not read; misspelt?)"));
  EXPECT_FALSE(log().Contains(kMissing));
}

// Every key, token and secret of the settings set to a sentinel, the SDK at its most verbose
// level, every operation that logs called once: no captured line, the SDK's or the engine's,
// shows one.
TEST_F(MarketingSDKTest, NoSecretOfTheSettingsReachesAnyLogLine) {
  json configs = json::object();
  std::vector<std::string> sentinels;
  for (const std::string_view field : kConfigFields) {
    // Picks fields by name: those containing Key, Token or Event get a sentinel, while
    // identifiers, names and links are skipped. A new secret whose name has none of these words
    // would not be covered, and the count below changes when one that matches is added.
    if (field.find("Key") == field.npos && field.find("Token") == field.npos &&
        field.find("Event") == field.npos)
      continue;
    sentinels.push_back("SENTINEL-" + std::string(field));
    configs[std::string(field)] = sentinels.back();
  }
  // The app token, six event tokens, two app keys, a SDK key, four analytics keys, the app-group key.
  ASSERT_EQ(sentinels.size(), 15u);
  harness.network().Set(engine::NetworkReachability::NotReachable);  // the internet check logs its retry
  Core::MarketingSDK* sdk =
      Boot({{"SDKConfigs", configs}, {"LogLevel", "Debug"}, {"DiscardConsentPanel", true}});
  ASSERT_NE(sdk, nullptr);
  // Longer than the one-second wait between checks, so at least one retry is logged while the
  // network is away.
  RunSeconds(1.2);
  harness.network().Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  RunSeconds(2.0);  // every manager started: remote config after 1 s, analytics once consent is known

  auto& ads = *MarketingSDK::Ads();
  ads.ShowBanner();
  ads.HideBanner();
  ads.ShowInterstitial([] {});
  ads.ShowRewarded([](bool) {}, "origin");
  ads.ShowDebugger();
  RunSeconds(0.5);
  auto& analytics = *MarketingSDK::Analytics();
  analytics.SetUserProperty("Property", "value");
  analytics.LogGenericEvent("Event");
  analytics.LogGenericEventWithParams("EventWithParams", "name", engine::Value(1));
  analytics.LogLevelEvent(1, "1", Core::Analytics::LevelStatus::Success, 12.5f);
  analytics.LogInterstitialAdShownEvent("Dummy", "unit");
  // These calls use the six event tokens directly, so each of them passes through the code that
  // logs an event.
  auto& tracking = *MarketingSDK::AppTracking();
  tracking.TrackInterstitialClickEvent();
  tracking.TrackInterstitialImpressionEvent();
  tracking.TrackInterstitialMissedOpportunityEvent();
  tracking.TrackRewardedImpressionEvent();
  tracking.TrackRewardedMissedOpportunityEvent();
  tracking.TrackBannerImpressionEvent();
  tracking.ShowATTDialogOrGetStatus([](Core::AppTracking::ATTStatus) {});
  auto& remote = *MarketingSDK::RemoteConfig();
  remote.SetLoadingCompleted();
  auto& gdpr = *MarketingSDK::GdprManager();
  gdpr.OpenPrivacyPolicyPage();
  gdpr.OpenTermsOfUsePage();
  MarketingSDK::Native()->ShowRateUsPopup();
  // The app group manager may be absent, so it is used only when there is one.
  if (auto* group = sdk->AppGroupManager()) {
    group->SetValue("key", "value");
    group->GetValue("key");
    group->RemoveAll();
  }
  world().SetApplicationPaused(true);
  world().SetApplicationPaused(false);
  RunSeconds(2.0);

  const auto lines = SdkLines();
  // Confirms that the level from the settings took effect; at a quieter level the search below
  // would prove little.
  ASSERT_EQ(Core::SDKLog::LogLevel(), Core::LogLevel::Debug);
  ASSERT_GT(lines.size(), 40u) << "every manager wrote what it did";
  // Goes through all captured entries rather than the SDK's own lines, so text written by the
  // engine is searched too.
  for (const auto& entry : log().entries)
    for (const std::string& sentinel : sentinels)
      EXPECT_EQ(entry.text.find(sentinel), std::string::npos) << entry.text;
}

TEST_F(MarketingSDKTest, SettingsKeepCodeDefaultsAndReadEnumerationsByName) {
  // One enumeration is given by name and the other by number, and both are accepted. The position
  // of 3.0 lies beyond the upper end and is read as 1.0.
  WriteSettings({{"LogLevel", "Warning"}, {"AdjustEnvironment", 1}, {"InfoDialogVerticalPosition", 3.0}});
  // No SDK component is created here; the static accessor loads the settings by itself.
  const Core::Settings* s = MarketingSDK::Settings();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->LogLevel, Core::LogLevel::Warning);
  EXPECT_EQ(s->AdjustEnvironment, Core::OVAdjustEnvironment::Production);
  EXPECT_FLOAT_EQ(s->InfoDialogVerticalPosition, 1.0f);
  EXPECT_TRUE(s->ShowInfoForUnavailableRewarded);
  EXPECT_FALSE(s->DiscardConsentPanel);
  EXPECT_TRUE(s->SDKConfigs.AppGroupEncryptionKey.empty());  // provisioned per build, never a code default
  EXPECT_EQ(MarketingSDK::Settings(), s);                    // cached
}

TEST_F(MarketingSDKTest, TheAuthoredSettingsNameTheDummyPlatformsAndTheirTemplatesBuild) {
  engine::Resources::SetRoot(AuthoredAssets());
  Core::UI::RegisterMarketingSDKTemplates();
  MarketingSDK* sdk = CreateSdk();
  ASSERT_EQ(MarketingSDK::Instance(), sdk);
  StepFrames(3);
  EXPECT_TRUE(MarketingSDK::Ads()->IsDummy());
  EXPECT_NE(sdk->InfoDialog(), nullptr);
  EXPECT_TRUE(sdk->InfoDialog()->IsInitialized());
  EXPECT_EQ(harness.log().Count(engine::LogType::Error), 0u);
}

TEST_F(MarketingSDKTest, TheSdkAndItsViewsAreKeptAcrossSceneLoads) {
  engine::Resources::SetRoot(AuthoredAssets());
  Core::UI::RegisterMarketingSDKTemplates();
  MarketingSDK* sdk = CreateSdk();
  StepFrames(3);
  // A Ref turns false when its object is destroyed, so a toast lost in the scene change shows as a
  // failed check instead of a dangling pointer.
  engine::Ref<Core::InfoDialogPanel> toast(sdk->InfoDialog());
  world().LoadScene("Next", [](engine::Scene&) {});
  Step();
  EXPECT_EQ(MarketingSDK::Instance(), sdk);
  EXPECT_TRUE(toast);
  MarketingSDK::Ads()->ShowInterstitial();  // the dummy interstitial view is still there
  // The dummy interstitial stops game time while it is shown, so a scale of 0 proves that the view
  // really opened.
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(MarketingSDKTest, AFirstRunWritesTheFirstSessionRecordAndALaterRunKeepsIt) {
  // Midnight plus seven minutes checks the padding: the record is two digits each for year, month,
  // day, hour and minute, giving 26 12 18 00 07.
  harness.wallClock().Set(engine::DateTime::FromDate(2026, 12, 18, 0, 7, 0, 0, engine::DateTimeKind::Utc));
  MarketingSDK* first = Boot();
  EXPECT_TRUE(first->IsFirstSession());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MarketingSDK_AnalyticsFirstSessionFlag"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("MarketingSDK_FirstSessionTime"), "2612180007");
  // This number is above 2147483647, the largest signed 32-bit value, so the record needs a wider
  // type.
  EXPECT_EQ(first->FirstSessionTime(), 2612180007);
  const engine::DateTime stored = first->FirstSessionDateTime();
  EXPECT_EQ(stored, harness.wallClock().UtcNow());
  // Immediate destruction frees the single instance within the call, so another SDK can be created
  // in the same test.
  engine::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(MarketingSDK::Instance(), nullptr);

  // An hour passes between the runs, so a second run that rewrote the record would show a
  // different time below.
  harness.wallClock().Advance(3600);
  MarketingSDK* second = CreateSdk("again");
  EXPECT_FALSE(second->IsFirstSession());
  EXPECT_EQ(second->FirstSessionTime(), 2612180007);
  EXPECT_EQ(second->FirstSessionDateTime(), stored);
}

TEST_F(MarketingSDKTest, UnreadableFirstSessionRecordsReadAsZeroAndNow) {
  // The flag marks this as a later run, so start-up does not replace the damaged records with new
  // ones.
  engine::PlayerPrefs::SetInt("MarketingSDK_AnalyticsFirstSessionFlag", 1);
  engine::PlayerPrefs::SetString("MarketingSDK_FirstSessionTime", "26x");
  engine::PlayerPrefs::SetString("MarketingSDK_FirstSessionDateTime", "not ticks");
  MarketingSDK* sdk = Boot();
  EXPECT_EQ(sdk->FirstSessionTime(), 0);
  EXPECT_EQ(sdk->FirstSessionDateTime(), harness.wallClock().UtcNow());
  // Falling back to the current time only affects what is returned; the stored text is left as it
  // was.
  EXPECT_EQ(engine::PlayerPrefs::GetString("MarketingSDK_FirstSessionDateTime"), "not ticks");
}

TEST_F(MarketingSDKTest, ASecondComponentDestroysItselfAndLeavesTheFirst) {
  MarketingSDK* first = Boot();
  MarketingSDK* second = CreateSdk("second");
  EXPECT_TRUE(
      log().Contains("[Orvane-ERROR] [Fr:0] Can only have one Marketing SDK component at a time! Destroying "
                     "second instance! | Awake"));
  // Taken before the step, while the second component still exists, since its destruction
  // completes with the frame.
  engine::Ref<MarketingSDK> secondRef(second);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(MarketingSDK::Instance(), first);
  // The surviving instance starts once, and the rejected one never gets as far as its
  // initialization.
  EXPECT_EQ(CountLines("Started Marketing SDK initialization.", "SDKInitialize"), 1);
}

TEST_F(MarketingSDKTest, TheInternetCheckRetriesEverySecondUntilReachable) {
  harness.network().Set(engine::NetworkReachability::NotReachable);
  Boot();
  RunSeconds(3.0);
  harness.network().Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // A little more than one retry interval, so the next check is sure to fall inside it.
  RunSeconds(1.1);
  EXPECT_EQ(CountLines("Started checking internet connection.", "CheckInternetAndStartSDK"), 1);
  const int retries =
      CountLines("No internet connection found rechecking in 1 sec.", "CheckInternetAndStartSDK");
  // Checks come about one second apart, and whether the last one falls before or after the network
  // returns depends on frame timing, so three or four retries are both right.
  EXPECT_GE(retries, 3);
  EXPECT_LE(retries, 4);
  EXPECT_EQ(CountLines("Internet connection exists.", "CheckInternetAndStartSDK"), 1);
  EXPECT_GT(IndexOf("Internet connection exists.", "CheckInternetAndStartSDK"),
            IndexOf("No internet connection found rechecking in 1 sec.", "CheckInternetAndStartSDK"));
  // The other managers were not held up.
  EXPECT_TRUE(MarketingSDK::Analytics()->GetPlatformInitializeStatus(0));
}

// A manager with a chosen delay, to read when the facade starts it.
class ProbeManager : public Core::ManagerBase {
 public:
  ProbeManager(MarketingSDK& host, const Core::Settings& settings, float delay)
      : ManagerBase(host, settings) {
    // The moment and the delay are fixed in the constructor, because StartDelayedInitialize is
    // handed nothing but the manager.
    SetInitializeTime(Core::ManagerInitializeTime::SDKInitialize, delay);
  }
  // Ignores its arguments and only notes the frame. The field below stays at -1 until this has
  // run.
  void Initialize(bool, bool, engine::DateTime) override { startedAtFrame = engine::Time::FrameCount(); }
  int64_t startedAtFrame = -1;

 protected:
  void OnDataSharableChanged(bool) override {}
};

TEST_F(MarketingSDKTest, NegativeDelaysWaitTheRoundedNumberOfFrames) {
  struct Case {
    float delay;
    int64_t frames;
  };
  // A negative delay counts frames, rounded with halves going to the even number: -1.4 waits 1
  // frame, -2.5 waits 2 and -3.5 waits 4. Zero means no wait at all.
  const Case cases[] = {{0.0f, 0}, {-1.0f, 1}, {-1.4f, 1}, {-2.6f, 3}, {-2.5f, 2}, {-3.5f, 4}};
  MarketingSDK* sdk = Boot();
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    // The probe lives on the stack, so its start has to happen before the scope ends. The five
    // frames stepped below outlast the longest wait of four.
    ProbeManager probe(*sdk, *MarketingSDK::Settings(), c.delay);
    const int64_t now = engine::Time::FrameCount();
    sdk->StartDelayedInitialize(probe);
    if (c.frames == 0) {
      EXPECT_EQ(probe.startedAtFrame, now);  // within the call
    }
    StepFrames(5);
    EXPECT_EQ(probe.startedAtFrame - now, c.frames);
  }
}

TEST_F(MarketingSDKTest, ALaterConsentResultUpdatesEveryManagerButStartsNoneAgain) {
  ScriptedGDPRPlatform::answer = Core::GDPR::GDPRComplianceResult::Applies;
  Core::UI::RegisterMarketingSDKTemplates();
  WriteResource("Panel", R"({"template": "MarketingSDK.PrivacyPolicyPanel"})");
  Boot({{"GDPRPlatformTypeName", ScriptedGDPRPlatform::Name},
        {"PrivacyPolicyPanelPrefab", "Panel"},
        {"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}}});
  StepFrames(3);
  auto* gdpr = MarketingSDK::GdprManager();
  ASSERT_TRUE(gdpr->privacyPolicyPanelInstance);
  EXPECT_EQ(Analytics().calls.size(), 0u);  // analytics waits for the first result
  gdpr->privacyPolicyPanelInstance->Accept();
  // Accepting starts analytics within the same call, with the consent passed on as True; no
  // further frame is needed.
  EXPECT_EQ(Analytics().Calls("Initialize"), (std::vector<std::string>{"Initialize(True)"}));
  Step();
  gdpr->ShowGDPRConsentPanel();
  gdpr->privacyPolicyPanelInstance->Reject();
  // The second result leaves the number of starts at one and reaches the running platform as a
  // change of data sharing instead.
  EXPECT_EQ(Analytics().Calls("Initialize").size(), 1u);
  EXPECT_EQ(Analytics().Calls("DataSharableChanged").back(), "DataSharableChanged(False)");
  EXPECT_TRUE(FindLine("After GDPR, data sharing status : False.", "GDPRController_OnConsentCheckFinished"));
}

TEST_F(MarketingSDKTest, ConsentEventsReachAnalytics) {
  ScriptedGDPRPlatform::answer = Core::GDPR::GDPRComplianceResult::Applies;
  Core::UI::RegisterMarketingSDKTemplates();
  WriteResource("Panel", R"({"template": "MarketingSDK.PrivacyPolicyPanel"})");
  Boot({{"GDPRPlatformTypeName", ScriptedGDPRPlatform::Name},
        {"PrivacyPolicyPanelPrefab", "Panel"},
        {"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}}});
  StepFrames(3);
  // Accepting ends the consent check, which starts analytics; the events held back until then are
  // handed over in the same call.
  MarketingSDK::GdprManager()->privacyPolicyPanelInstance->Accept();
  // Recorded while analytics had not started, replayed in order.
  EXPECT_EQ(Analytics().Calls("Log"),
            (std::vector<std::string>{
                "LogGenericEventWithParams(ConsentPanelShown, ConsentRequirmentReason=UserCountryObligation)",
                "LogGenericEvent(UserAcceptedConsent)", "LogGenericEvent(FirstSession)"}));
}

TEST_F(MarketingSDKTest, TheDummyAdPlatformRelaysNothing) {
  // The ad platform stays the dummy while both receivers record, so any relayed ad event would
  // leave a trace in one of the two records.
  Boot({{"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}},
        {"AppTrackingPlatformTypeName", RecordingAppTrackingPlatform::Name}});
  StepFrames(3);
  MarketingSDK::Ads()->ShowInterstitial();
  MarketingSDK::Ads()->ShowRewarded();
  MarketingSDK::Ads()->ShowBanner();
  for (const auto& c : Analytics().calls) EXPECT_EQ(c.find("Interstitial"), std::string::npos) << c;
  EXPECT_TRUE(Analytics().Calls("Banner").empty());
  EXPECT_TRUE(Analytics().Calls("Rewarded").empty());
  for (const auto& c : RecordingAppTrackingPlatform::last->calls)
    EXPECT_EQ(c.find("TrackEvent"), std::string::npos);
}

// Boots with scripted ads and recording receivers, lets the managers start, and then empties both
// records, so each test sees only the calls it causes.
class RelayTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    json patch = {{"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}},
                  {"AppTrackingPlatformTypeName", RecordingAppTrackingPlatform::Name},
                  {"AdPlatformTypeName", ScriptedAdPlatform::Name}};
    patch["SDKConfigs"] = {{"AdjustInterstitialImpressionEvent", "tokI"},
                           {"AdjustInterstitialMissedOpportunityEvent", "tokIM"},
                           {"AdjustRewardedMissedOpportunityEvent", "tokRM"}};
    Boot(patch);
    // Three frames take the boot past the consent result, so analytics is running and relayed
    // events arrive at once instead of being cached.
    StepFrames(3);
    ads = ScriptedAdPlatform::last;
    tracking = RecordingAppTrackingPlatform::last;
    Analytics().calls.clear();
    tracking->calls.clear();
  }
  ScriptedAdPlatform* ads = nullptr;
  RecordingAppTrackingPlatform* tracking = nullptr;
};

TEST_F(RelayTest, InterstitialEventsReachAnalyticsAndAttribution) {
  ads->ReportInterstitialShowed();
  ads->ReportInterstitialImpression();
  ads->ReportInterstitialMissed();
  // The showed report sends the impression token, whereas the impression report carries the
  // revenue. The missed report sends a token of its own.
  EXPECT_EQ(tracking->calls,
            (std::vector<std::string>{"TrackEvent(tokI)", "TrackRevenueEvent(Scripted, 0.25)",
                                      "TrackEvent(tokIM)"}));
  // A single missed report gives two analytics calls: the missed opportunity itself and a failed
  // show with the reason NotReady.
  EXPECT_EQ(Analytics().calls,
            (std::vector<std::string>{
                "InterstitialShown(Scripted, unit)", "InterstitialImpression(Scripted, unit, Net)",
                "InterstitialMissed(Scripted, unit)", "InterstitialShowFailed(Scripted, unit, NotReady)"}));
}

TEST_F(RelayTest, RewardedMissedOpportunitiesAreThrottledToOnePerFiveSeconds) {
  // The request is made first so that its origin, shop, is attached to the reports that follow.
  MarketingSDK::Ads()->ShowRewarded({}, "shop");
  ads->ReportRewardedMissed();
  RunSeconds(3.0);
  ads->ReportRewardedMissed();
  RunSeconds(3.0);
  ads->ReportRewardedMissed();
  // Reports come at about 0, 3 and 6 seconds. The second falls inside the five seconds and is
  // dropped; the third passes although it follows the second by only three, so a dropped report
  // does not restart the wait.
  EXPECT_EQ(tracking->calls, (std::vector<std::string>{"TrackEvent(tokRM)", "TrackEvent(tokRM)"}));
  EXPECT_EQ(Analytics().Calls("RewardedMissed").size(), 2u);
  // Failed shows are not throttled, so all three reports appear here with their origin.
  EXPECT_EQ(Analytics().Calls("RewardedShowFailed"),
            std::vector<std::string>(3, "RewardedShowFailed(Scripted, unit, shop, NotReady)"));
}

TEST_F(RelayTest, LoadingCompletedAppliesTheCooldownAndSendsTheExperimentOnce) {
  // Set by hand in place of fetched values; completing the loading is what passes them on to the
  // managers.
  Core::MarketingSDKRemoteConfigs::InterstitialCooldown = 45;
  Core::MarketingSDKRemoteConfigs::ExperimentID = "B";
  MarketingSDK::RemoteConfig()->SetLoadingCompleted();
  MarketingSDK::RemoteConfig()->SetLoadingCompleted();
  EXPECT_FLOAT_EQ(MarketingSDK::Ads()->InterstitialCooldown(), 45.0f);
  // A first session sends it on every completion; the stored id then matches.
  EXPECT_EQ(Analytics().Calls("LogGenericEvent(Experiment_"),
            std::vector<std::string>(2, "LogGenericEvent(Experiment_B)"));
  EXPECT_EQ(Analytics().Calls("SetUserProperty(ExperimentID").size(), 2u);
  EXPECT_EQ(engine::PlayerPrefs::GetString("MarketingSDK_LastExperimentID"), "B");
}

TEST_F(MarketingSDKTest, ALaterRunSendsTheExperimentOnlyWhenItChanged) {
  // Flag and last id are planted before the boot, so the SDK takes this for a later run that has
  // already sent experiment A.
  engine::PlayerPrefs::SetInt("MarketingSDK_AnalyticsFirstSessionFlag", 1);
  engine::PlayerPrefs::SetString("MarketingSDK_LastExperimentID", "A");
  Boot({{"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}}});
  StepFrames(3);
  Core::MarketingSDKRemoteConfigs::ExperimentID = "A";
  MarketingSDK::RemoteConfig()->SetLoadingCompleted();
  EXPECT_TRUE(Analytics().Calls("LogGenericEvent(Experiment_").empty());
  // An id that differs from the stored one is sent once and then stored, which would keep a
  // further completion with C quiet.
  Core::MarketingSDKRemoteConfigs::ExperimentID = "C";
  MarketingSDK::RemoteConfig()->SetLoadingCompleted();
  EXPECT_EQ(Analytics().Calls("LogGenericEvent(Experiment_"),
            (std::vector<std::string>{"LogGenericEvent(Experiment_C)"}));
  EXPECT_EQ(engine::PlayerPrefs::GetString("MarketingSDK_LastExperimentID"), "C");
}

TEST_F(RelayTest, AConversionValueChangeBecomesFourUserProperties) {
  // Switched only after the boot, which is enough because the platform is looked up when an ad is
  // tracked. Without it the conversion value would not move.
  harness.application().SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  ads->ReportInterstitialShowed();
  // One change sends the value and all three counts, including the two that are still 0. The value
  // is sent as its integer, 3 after the first interstitial.
  EXPECT_EQ(
      Analytics().Calls("SetUserProperty"),
      (std::vector<std::string>{
          "SetUserProperty(ConversionValue, 3)", "SetUserProperty(ConversionBannerCount, 0)",
          "SetUserProperty(ConversionInterstitialCount, 1)", "SetUserProperty(ConversionRewardedCount, 0)"}));
}

TEST_F(MarketingSDKTest, AnUnknownComplianceResultBroadcastsSharingButStartsAnalyticsWithout) {
  Boot({{"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}}});
  StepFrames(3);
  // The sharing state is broadcast before analytics starts, so it is the first entry. With the
  // status None the broadcast carries True while the start is given False.
  EXPECT_EQ(Analytics().calls.front(), "DataSharableChanged(True)");
  EXPECT_EQ(Analytics().Calls("Initialize"), (std::vector<std::string>{"Initialize(False)"}));
}

TEST_F(MarketingSDKTest, PausesReachTheManagersPlatforms) {
  Boot({{"AnalyticsPlatformTypeName", {RecordingAnalyticsPlatform::ReadyName}}});
  // Analytics has to be running before the pause, which three frames ensure.
  StepFrames(3);
  world().SetApplicationPaused(true);
  world().SetApplicationPaused(false);
  EXPECT_EQ(Analytics().Calls("Pause"), (std::vector<std::string>{"Pause(True)", "Pause(False)"}));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
