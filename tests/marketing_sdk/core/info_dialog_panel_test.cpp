/*
 * Checks the toast that shows short messages: its fade curve as a plain function of time, then the
 * component in a running SDK. Asset root, settings and templates have to be in place before
 * CreateSdk, because the toast is built from a prefab at start-up. Tests then show a message, run
 * time forward and read the panel's alpha. The last one follows a message from the ad platform
 * through its manager to the toast.
 */
#include "marketing_sdk/core/info_dialog_panel.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "tests/marketing_sdk/support/sdk_test.h"
#include "tests/marketing_sdk/support/test_platforms.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::InfoDialogPanel;

TEST(InfoDialogPanelFade, FadesInStaysAndFadesOut) {
  struct Case {
    float t, alpha;
  };
  // Half strength is reached at 0.2 s on the way in and at 1.7 s on the way out. From 2 s on the
  // result stays 0, so a late call such as 5 s does not go negative.
  const Case cases[] = {{0.0f, 0.0f}, {0.2f, 0.5f}, {1.0f, 1.0f}, {1.7f, 0.5f}, {2.0f, 0.0f}, {5.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(InfoDialogPanel::AlphaAt(c.t), c.alpha, 1e-5);
  }
}

class InfoDialogPanelTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::Resources::SetRoot(AuthoredAssets());
    Core::UI::RegisterMarketingSDKTemplates();
  }
};

TEST_F(InfoDialogPanelTest, AMessageFadesOnUnscaledTimeAndANewOneRestarts) {
  CreateSdk();
  Step();
  InfoDialogPanel* toast = Core::MarketingSDK::Instance()->InfoDialog();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->infoMessagePanel->alpha(), 0.0f);
  const auto* rect = toast->infoMessagePanel->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.5f);  // the authored asset's position
  engine::Time::SetTimeScale(0.0f);            // the toast runs on unscaled time
  toast->ShowInfoMessage("Hello");
  EXPECT_EQ(toast->infoMessageText->text(), "Hello");
  RunSeconds(0.2);
  // A frame of 1/60 s moves the alpha by about 0.04 here, so the tolerance allows for being one
  // frame off.
  EXPECT_NEAR(toast->infoMessagePanel->alpha(), 0.5f, 0.05f);
  RunSeconds(0.8);
  EXPECT_FLOAT_EQ(toast->infoMessagePanel->alpha(), 1.0f);
  // Sent in the middle of the full-strength phase, so the alpha of 0 right afterwards shows that
  // the fade starts over rather than continuing.
  toast->ShowInfoMessage("Again");
  EXPECT_EQ(toast->infoMessagePanel->alpha(), 0.0f);
  RunSeconds(2.0);
  EXPECT_EQ(toast->infoMessagePanel->alpha(), 0.0f);
}

TEST_F(InfoDialogPanelTest, InitializeAnchorsThePanelAtTheSettingsPosition) {
  WriteSettings(DummySettings({{"InfoDialogVerticalPosition", 0.25}, {"InfoDialogPanelPrefab", "Toast"}}));
  WriteResource("Toast", R"({"template": "MarketingSDK.InfoDialogPanel"})");
  CreateSdk();
  Step();
  InfoDialogPanel* toast = Core::MarketingSDK::Instance()->InfoDialog();
  ASSERT_NE(toast, nullptr);
  const auto* rect = toast->infoMessagePanel->GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.25f);
  // Equal lower and upper anchors pin the panel to one height, a quarter of the way up, and the
  // zero offset below keeps it exactly there.
  EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.25f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
}

TEST_F(InfoDialogPanelTest, AMessageBeforeInitializeIsDropped) {
  engine::GameObject* go = world().CreateObject("toast");
  // Added by hand without an SDK, so nothing has initialized the component.
  auto* toast = go->AddComponent<InfoDialogPanel>();
  toast->ShowInfoMessage("lost");
  EXPECT_TRUE(log().Contains("Info Dialog Panel not initialized. Canceling show info message request."));
  // The message is dropped, not queued for a later initialization.
  EXPECT_TRUE(toast->Message().empty());
}

TEST_F(InfoDialogPanelTest, AManagersUserMessageReachesTheToast) {
  WriteSettings(
      DummySettings({{"AdPlatformTypeName", ScriptedAdPlatform::Name}, {"InfoDialogPanelPrefab", "Toast"}}));
  WriteResource("Toast", R"({"template": "MarketingSDK.InfoDialogPanel"})");
  CreateSdk();
  StepFrames(2);
  Core::MarketingSDK::Ads()->ShowRewarded();
  ScriptedAdPlatform::last->ReportRewardedMissed();
  EXPECT_EQ(Core::MarketingSDK::Instance()->InfoDialog()->infoMessageText->text(), "No ads available yet");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
