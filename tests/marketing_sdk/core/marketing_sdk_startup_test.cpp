// Boots the SDK alone on the dummy platforms and follows its start moments frame by frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/player_prefs.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/analytics/analytics_manager.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "tests/marketing_sdk/support/sdk_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using StartupTest = SdkTest;

TEST_F(StartupTest, ManagersStartAtTheirMomentsFrameByFrame) {
  WriteSettings(DummySettings());
  CreateSdk();
  ASSERT_NE(Core::MarketingSDK::Instance(), nullptr);
  // Frame 0 (creation): the managers and their platforms exist, none is started.
  EXPECT_EQ(FindLine("Marketing SDK created with Version 3.0.0.", "Awake")->frame, 0);
  EXPECT_EQ(FindLine("Initializing App Tracking Manager."), std::nullopt);
  // A call made before analytics starts is cached for the platform.
  Core::MarketingSDK::Analytics()->LogGenericEvent("EarlyEvent");

  Step();  // frame 1: SDK initialization; app tracking within it
  const auto started = FindLine("Started Marketing SDK initialization.", "SDKInitialize");
  ASSERT_TRUE(started);
  EXPECT_EQ(started->frame, 1);
  EXPECT_EQ(started->tag, "SDKInitialize");
  EXPECT_EQ(FindLine("Initializing App Tracking Manager.", "Initialize")->frame, 1);
  EXPECT_LT(IndexOf("Started Marketing SDK initialization.", "SDKInitialize"),
            IndexOf("Initializing App Tracking Manager.", "Initialize"));
  EXPECT_EQ(FindLine("Internet connection exists.", "CheckInternetAndStartSDK")->frame, 1);
  EXPECT_EQ(FindLine("Initializing Ad Manager."), std::nullopt);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("DummyAppGroupPlatformKeyHolder"));

  Step();  // frame 2: ads, app group, consent, in that order
  EXPECT_EQ(FindLine("Initializing Ad Manager.", "Initialize")->frame, 2);
  EXPECT_EQ(FindLine("Loading interstitial ad.", "LoadInterstitial")->frame, 2);
  EXPECT_EQ(FindLine("GDPRManager, starting consent check", "StartConsentCheck")->frame, 2);
  EXPECT_LT(IndexOf("Initializing Ad Manager.", "Initialize"),
            IndexOf("GDPRManager, starting consent check", "StartConsentCheck"));
  EXPECT_EQ(FindLine("GDPRManager, waiting for consent", "ConsentCheckRoutine")->frame, 2);
  EXPECT_TRUE(Core::MarketingSDK::Ads()->IsInitialized());
  EXPECT_EQ(FindLine("Initializing Analytics Manager."), std::nullopt);
  EXPECT_FALSE(Core::MarketingSDK::Analytics()->GetPlatformInitializeStatus(0));

  Step();  // frame 3: the consent routine sees the "Unknown" answer; analytics starts
  EXPECT_EQ(FindLine("GDPR consent check procedure completed with result None.",
                     "GDPRController_OnConsentCheckFinished")
                ->frame,
            3);
  EXPECT_EQ(
      FindLine("After GDPR, data sharing status : True.", "GDPRController_OnConsentCheckFinished")->frame, 3);
  const auto analytics = FindLine("Initializing Analytics Manager.", "Initialize");
  ASSERT_TRUE(analytics);
  EXPECT_EQ(analytics->frame, 3);
  EXPECT_EQ(FindLine("Applying cached data to analytics platform : Dummy with 1 records.",
                     "ApplyCachedDataToPlatform")
                ->frame,
            3);
  EXPECT_TRUE(Core::MarketingSDK::Analytics()->GetPlatformInitializeStatus(0));
  EXPECT_EQ(Core::MarketingSDK::Analytics()->GetCacher(0), nullptr);
  // The app group (started before consent) now holds the stored status beside the local one.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPRConsentStatus", -1), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetString("DummyAppGroupPlatformKeyHolder"), "GDPRConsentStatus");

  // Remote config: one second of game time after the first frame.
  const auto* remote = Core::MarketingSDK::RemoteConfig();
  for (int i = 0; i < 200 && !remote->IsInitialized(); ++i) Step();
  EXPECT_EQ(FindLine("Initializing Remote Config Manager.", "Initialize")->frame, 61);
  EXPECT_EQ(FindLine("Remote config fetched.", "RemoteConfigPlatform_OnRemoteFetched")->frame, 61);
  EXPECT_TRUE(remote->IsRemoteFetched());
  EXPECT_EQ(CountLines("Initializing Analytics Manager.", "Initialize"), 1);
  EXPECT_EQ(harness.log().Count(engine::LogType::Error), 0u);
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
