/*
 * Checks how the consent manager arrives at a status and what follows from it: the combination
 * with the tracking permission first, then the start-up check, the panel, the stores and the
 * policy links on a booted SDK. Start scripts the platform's answer, boots, hooks the finish event
 * and steps three frames, enough for a given answer to take effect. The status is kept in
 * PlayerPrefs and, where an app group platform is configured, in the app group too, whose valid
 * value wins on reading. The stored numbers are 0 None, 1 Rejected, 2 Accepted and 3 NotRequired.
 */
#include "marketing_sdk/core/consent/gdpr_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "marketing_sdk/core/app_tracking/app_group_manager.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::MarketingSDK;
using Core::AppTracking::ATTStatus;
using Core::GDPR::ConsentStatus;
using Core::GDPR::GDPRComplianceResult;
using Core::GDPR::GDPRManager;

TEST(GDPRFinalStatus, CombinesTheConsentWithTheTrackingPermission) {
  using C = ConsentStatus;
  // This order gives the five columns of expected their meaning, so the two must be changed
  // together.
  const ATTStatus columns[] = {ATTStatus::NotAvailable, ATTStatus::NotDetermined, ATTStatus::Restricted,
                               ATTStatus::Denied, ATTStatus::Authorized};
  struct Row {
    C consent;
    C expected[5];
  };
  // An unavailable permission passes the consent through unchanged, while a restricted or denied
  // one turns each status into Rejected. A Rejected consent stays so under any permission. An
  // undetermined permission holds Accepted and NotRequired back as None, and an authorized one
  // raises NotRequired to Accepted but cannot settle None.
  const Row rows[] = {
      {C::None, {C::None, C::None, C::Rejected, C::Rejected, C::None}},
      {C::Rejected, {C::Rejected, C::Rejected, C::Rejected, C::Rejected, C::Rejected}},
      {C::Accepted, {C::Accepted, C::None, C::Rejected, C::Rejected, C::Accepted}},
      {C::NotRequired, {C::NotRequired, C::None, C::Rejected, C::Rejected, C::Accepted}},
  };
  for (const Row& row : rows)
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(std::string(ToString(row.consent)) + " x " + Core::AppTracking::ToString(columns[i]));
      EXPECT_EQ(GDPRManager::CombineConsent(row.consent, columns[i]), row.expected[i]);
    }
}

class GDPRManagerTest : public SdkTest {
 protected:
  // The prefab that Start names is a resource pointing at a template, so both have to exist before
  // a test boots.
  void SetUp() override {
    SdkTest::SetUp();
    Core::UI::RegisterMarketingSDKTemplates();
    WriteResource("Panel", R"({"template": "MarketingSDK.PrivacyPolicyPanel"})");
  }
  // An empty answer leaves the check waiting. The finish listener can be added after Boot because
  // the check ends on a later frame. The platform, panel and analytics entries set here replace
  // those in the caller's patch; its other entries are kept.
  GDPRManager& Start(std::optional<GDPRComplianceResult> answer,
                     nlohmann::json patch = nlohmann::json::object()) {
    ScriptedGDPRPlatform::answer = answer;
    patch["GDPRPlatformTypeName"] = ScriptedGDPRPlatform::Name;
    patch["PrivacyPolicyPanelPrefab"] = "Panel";
    patch["AnalyticsPlatformTypeName"] = {RecordingAnalyticsPlatform::ReadyName};
    // A caller that brings its own SDKConfigs replaces both links, since the defaults are not
    // merged into it.
    if (!patch.contains("SDKConfigs"))
      patch["SDKConfigs"] = {{"PrivacyPolicyURL", "https://example.com/privacy"}, {"TermsOfUseURL", ""}};
    Boot(patch);
    GDPRManager& gdpr = *MarketingSDK::GdprManager();
    gdpr.OnConsentCheckFinished.Add([this] { ++finished; });
    StepFrames(3);
    return gdpr;
  }
  // The default of -1 tells a key that was never written from a stored 0, which is None.
  static int StoredLocal() { return engine::PlayerPrefs::GetInt("GDPRConsentStatus", -1); }
  int finished = 0;
};

TEST_F(GDPRManagerTest, AStoredDecisionFinishesTheCheckBeforeThePlatformStarts) {
  engine::PlayerPrefs::SetInt("GDPRConsentStatus", 2);
  // With no answer scripted, the check can only finish through the stored decision.
  ScriptedGDPRPlatform::answer = std::nullopt;
  Boot({{"GDPRPlatformTypeName", ScriptedGDPRPlatform::Name}});
  GDPRManager& gdpr = *MarketingSDK::GdprManager();
  int platformStartsAtFinish = -1;
  // Takes the count at the moment of the event. 0 there and 1 afterwards show that the check
  // finishes first and that the platform is started all the same.
  gdpr.OnConsentCheckFinished.Add([&] { platformStartsAtFinish = ScriptedGDPRPlatform::initializeCalls; });
  StepFrames(2);
  EXPECT_EQ(platformStartsAtFinish, 0);
  EXPECT_EQ(ScriptedGDPRPlatform::initializeCalls, 1);
  EXPECT_FALSE(gdpr.privacyPolicyPanelInstance);
  EXPECT_TRUE(FindLine("GDPRManager, created with saved GDPR consent status Accepted.", "GDPRManager"));
}

TEST_F(GDPRManagerTest, ADiscardedPanelReadsAcceptedAndNeverShows) {
  // The stored 1 is Rejected and the platform says that consent applies, yet the setting makes the
  // status read Accepted and ends the check without asking.
  engine::PlayerPrefs::SetInt("GDPRConsentStatus", 1);
  GDPRManager& gdpr = Start(GDPRComplianceResult::Applies, {{"DiscardConsentPanel", true}});
  EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::Accepted);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(gdpr.privacyPolicyPanelInstance);
}

TEST_F(GDPRManagerTest, WhenConsentAppliesThePanelAsksAndAcceptingStoresBothPlaces) {
  harness.application().SetProductName("RedLight");  // the title names the installed product
  GDPRManager& gdpr = Start(GDPRComplianceResult::Applies);
  ASSERT_TRUE(gdpr.privacyPolicyPanelInstance);
  // An open panel keeps the check unfinished until the player answers.
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(gdpr.privacyPolicyPanelInstance->titleText->text(), "Thanks for Playing\nRedLight");
  EXPECT_FALSE(gdpr.privacyPolicyPanelInstance->secondChancePanel->gameObject().activeSelf());
  gdpr.privacyPolicyPanelInstance->mainPanelAcceptButton->Press();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(StoredLocal(), 2);
  EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::Accepted);
  EXPECT_TRUE(
      log().ContainsSubstring("GDPR panel closed with result True | PrivacyPolicyPanel_OnPanelClosed"));
  // The closed panel is gone after the next frame, so the reference is tested only after a step.
  // Tests that show another panel step first for the same reason.
  Step();
  EXPECT_FALSE(gdpr.privacyPolicyPanelInstance);
}

TEST_F(GDPRManagerTest, RepeatingAnAnswerIsNotReportedAgainButAChangeIs) {
  GDPRManager& gdpr = Start(GDPRComplianceResult::Applies);
  std::vector<bool> closed;
  // Every closing is reported here, including a repeated answer, while finished rises only when
  // the status changes. Accept, accept, reject therefore give three entries but two finishes.
  gdpr.OnGDPRConsentPanelClosed.Add([&](bool accepted) { closed.push_back(accepted); });
  gdpr.privacyPolicyPanelInstance->Accept();
  Step();
  gdpr.ShowGDPRConsentPanel();
  gdpr.ShowGDPRConsentPanel();  // one panel at a time
  gdpr.privacyPolicyPanelInstance->Accept();
  EXPECT_EQ(finished, 1);
  Step();
  gdpr.ShowGDPRConsentPanel();
  gdpr.privacyPolicyPanelInstance->mainPanelRejectButton->Press();
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(StoredLocal(), 1);
  EXPECT_EQ(closed, (std::vector<bool>{true, true, false}));
  // Four requests leave three entries. The panel opened by the check carries the country reason
  // and the two opened by call carry the in-game reason; the call made while a panel was open adds
  // nothing.
  EXPECT_EQ(RecordingAnalyticsPlatform::live[0]->Calls("LogGenericEventWithParams"),
            (std::vector<std::string>{
                "LogGenericEventWithParams(ConsentPanelShown, ConsentRequirmentReason=UserCountryObligation)",
                "LogGenericEventWithParams(ConsentPanelShown, ConsentRequirmentReason=UserInGameRequest)",
                "LogGenericEventWithParams(ConsentPanelShown, ConsentRequirmentReason=UserInGameRequest)"}));
}

TEST_F(GDPRManagerTest, ComplianceAnswersWithoutAPanel) {
  struct Case {
    GDPRComplianceResult answer;
    int stored;
  };
  for (const Case& c :
       {Case{GDPRComplianceResult::DoesNotApply, 3}, Case{GDPRComplianceResult::Unknown, 0}}) {
    SCOPED_TRACE(ToString(c.answer));
    FreshWorld();
    // A status stored by the previous case would end the check before the platform was asked.
    engine::PlayerPrefs::DeleteAll();
    finished = 0;
    GDPRManager& gdpr = Start(c.answer);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(StoredLocal(), c.stored);
    EXPECT_FALSE(gdpr.privacyPolicyPanelInstance);
    // Frees the single SDK instance so that the next case can boot its own.
    engine::DestroyImmediate(&MarketingSDK::Instance()->gameObject());
  }
}

TEST_F(GDPRManagerTest, TheCheckWaitsForAnAnswerFrameByFrame) {
  GDPRManager& gdpr = Start(std::nullopt);
  StepFrames(30);
  EXPECT_EQ(finished, 0);
  // The answer alone finishes nothing. The waiting routine looks once per frame, so the result
  // appears with the next step.
  ScriptedGDPRPlatform::last->Answer(GDPRComplianceResult::DoesNotApply);
  EXPECT_EQ(finished, 0);
  Step();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::NotRequired);
}

TEST_F(GDPRManagerTest, ForeignAppGroupTextFallsBackToTheLocalValueAndIsReportedOnce) {
  GDPRManager& gdpr =
      Start(GDPRComplianceResult::DoesNotApply, {{"AppGroupPlatformTypeName", MemoryAppGroupPlatform::Name}});
  auto* group = MarketingSDK::Instance()->AppGroupManager();
  EXPECT_EQ(group->GetValue("GDPRConsentStatus"), "3");  // both stores were written
  EXPECT_EQ(StoredLocal(), 3);
  // The local value is made to differ from the 3 in the app group, so the reads below show which
  // store was used.
  engine::PlayerPrefs::SetInt("GDPRConsentStatus", 2);
  // Reading is strict: a number outside 0 to 3, a decimal point or a leading blank each count as
  // foreign text, just as letters do.
  for (const char* text : {"abc", "7", "-1", "2.0", " 1"}) {
    SCOPED_TRACE(text);
    group->SetValue("GDPRConsentStatus", text);
    EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::Accepted);
  }
  // Five refused reads leave a single line, so repeated reading does not flood the log.
  EXPECT_EQ(
      CountLines("The app group consent status is not a status number; the local consent status is used.",
                 "GDPRConsentStatus"),
      1);
  // A valid number in the app group overrides the local 2.
  group->SetValue("GDPRConsentStatus", "1");
  EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::Rejected);
  // An empty text counts as no value, so the local status is used again.
  group->SetValue("GDPRConsentStatus", "");
  EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::Accepted);
}

TEST_F(GDPRManagerTest, ALocalValueOutOfRangeReadsNone) {
  GDPRManager& gdpr =
      Start(GDPRComplianceResult::DoesNotApply, {{"AppGroupPlatformTypeName", MemoryAppGroupPlatform::Name}});
  // Start has stored 3 in the app group, which would hide the local value. With the group emptied,
  // the 9 is read and falls outside 0 to 3.
  MarketingSDK::Instance()->AppGroupManager()->RemoveAll();
  engine::PlayerPrefs::SetInt("GDPRConsentStatus", 9);
  EXPECT_EQ(gdpr.GDPRConsentStatus(), ConsentStatus::None);
}

TEST_F(GDPRManagerTest, PolicyPagesOpenOnlyWebLinks) {
  struct Case {
    const char* url;
    bool opened;
  };
  // Only http and https links are opened; other schemes and an empty setting are ignored.
  const Case cases[] = {{"https://example.com/privacy", true}, {"http://example.com/p", true},
                        {"mailto:someone@example.com", false}, {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},        {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    FreshWorld();
    harness.linkOpener().opened.clear();
    nlohmann::json patch;
    patch["SDKConfigs"] = {{"PrivacyPolicyURL", c.url}, {"TermsOfUseURL", c.url}};
    // The Unknown answer ends the check without a panel, so the two calls below are the only
    // source of opened links.
    GDPRManager& gdpr = Start(GDPRComplianceResult::Unknown, patch);
    gdpr.OpenPrivacyPolicyPage();
    gdpr.OpenTermsOfUsePage();
    // Both settings hold the same link and both pages are asked for, so the count is either two or
    // none.
    EXPECT_EQ(harness.linkOpener().opened.size(), c.opened ? 2u : 0u);
    engine::DestroyImmediate(&MarketingSDK::Instance()->gameObject());
  }
}

TEST_F(GDPRManagerTest, ThePanelsLinksOpenThePages) {
  GDPRManager& gdpr = Start(GDPRComplianceResult::Applies);
  gdpr.privacyPolicyPanelInstance->mainPanelPrivacyPolicyButton->Press();
  gdpr.privacyPolicyPanelInstance->mainPanelTermsOfUseButton->Press();  // empty setting: nothing
  EXPECT_EQ(harness.linkOpener().opened, (std::vector<std::string>{"https://example.com/privacy"}));
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
