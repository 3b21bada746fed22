/*
 * Checks the dummy ad, app group and platform-set classes by driving them and reading back what
 * they leave in preferences, views and game time. The first group boots the SDK without ad views,
 * so ad calls finish before they return. The second registers the view templates before creating
 * the SDK, so the same calls wait for a button press. Both step two frames after start-up before
 * using the ad manager. Tests that need the platform itself cast the manager's pointer unchecked,
 * which relies on the dummy platform having been selected.
 */
#include "marketing_sdk/dummy/dummy_platforms.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/services/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "marketing_sdk/dummy/dummy_ad_platform.h"
#include "marketing_sdk/dummy/dummy_app_group_platform.h"
#include "marketing_sdk/dummy/dummy_sdk_platform_set.h"
#include "tests/marketing_sdk/support/sdk_test.h"

namespace Orvane::MarketingSDK::testing {
namespace {

using Core::MarketingSDK;
using Dummy::Ads::DummyAdPlatform;
using Dummy::AppGroup::DummyAppGroupPlatform;

using DummyPlatformsTest = SdkTest;

// Writing an existing key changes its value and leaves the list alone: after a, b and a again the
// list still reads a,b while a holds 3.
TEST_F(DummyPlatformsTest, TheAppGroupStoreKeepsItsKeyListInTheLocalPreferences) {
  Boot();
  DummyAppGroupPlatform store(*MarketingSDK::Settings());
  const auto keyList = [] { return engine::PlayerPrefs::GetString("DummyAppGroupPlatformKeyHolder"); };
  EXPECT_TRUE(store.GetKeys().empty());
  EXPECT_TRUE(store.SetValue("a", "1"));
  EXPECT_TRUE(store.SetValue("b", "2"));
  EXPECT_EQ(keyList(), "a,b");
  EXPECT_TRUE(store.SetValue("a", "3"));
  EXPECT_EQ(keyList(), "a,b");
  EXPECT_EQ(store.GetValue("a"), "3");
  store.Remove("a");
  EXPECT_EQ(keyList(), "b");
  EXPECT_EQ(store.GetValue("a"), std::nullopt);
  // The comma separates keys, so c,d would read back as two of them. An empty key is refused as
  // well, and after both refusals the list still holds just b.
  EXPECT_FALSE(store.SetValue("c,d", "x"));  // would corrupt the list
  EXPECT_FALSE(store.SetValue("", "x"));
  EXPECT_EQ(store.GetKeys(), (std::vector<std::string>{"b"}));
  // Clearing has to drop the entry named b along with the key list, because without the list
  // nothing leads back to a leftover value.
  store.RemoveAll();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("DummyAppGroupPlatformKeyHolder"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("b"));
  EXPECT_TRUE(store.GetKeys().empty());
}

TEST_F(DummyPlatformsTest, BannerHeightFollowsTheScreen) {
  struct Case {
    const char* name;
    int width, height;
    float dpi, bottomInset;
    engine::RuntimePlatform platform;
    float expected;
  };
  // The expected heights fit 50 units at 480 dpi, 50 * 480 / 160 = 150, and 90 units at 264 dpi,
  // 90 * 264 / 160 = 148.5. A bottom inset is added on top: 150 + 40 = 190.
  const Case cases[] = {
      {"phone", 1080, 1920, 480.0f, 0.0f, engine::RuntimePlatform::Android, 150.0f},
      {"phone with inset", 1080, 1920, 480.0f, 40.0f, engine::RuntimePlatform::Android, 190.0f},
      {"tablet", 2048, 1536, 264.0f, 0.0f, engine::RuntimePlatform::IPhonePlayer, 148.5f},
  };
  Boot();
  StepFrames(2);
  auto& platform = static_cast<DummyAdPlatform&>(*MarketingSDK::Ads()->adPlatform);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = std::make_unique<engine::FixedScreen>(c.width, c.height, c.dpi);
    // The safe area starts above the inset and loses that much height: an inset of 40 on a 1920
    // screen gives a bottom edge of 40 and a height of 1880.
    screen->SetSafeArea({0, c.bottomInset, static_cast<float>(c.width), c.height - c.bottomInset});
    engine::Screen::Install(std::move(screen));
    harness.application().SetPlatform(c.platform);
    // One platform object serves all cases, so the height must be worked out from the current
    // screen on each call and not kept from an earlier one.
    EXPECT_FLOAT_EQ(platform.GetBannerHeight(), c.expected);
  }
}

TEST_F(DummyPlatformsTest, WithoutViewsAnInterstitialEndsWithinTheCall) {
  Boot();
  StepFrames(2);
  Core::Ads::AdManager& ads = *MarketingSDK::Ads();
  std::vector<std::string> events;
  ads.OnInterstitialShowed.Add(
      [&](const std::string& pid, const std::string& unit) { events.push_back(pid + ":" + unit); });
  ads.OnInterstitialLoaded.Add(
      [&](const std::string& pid, const std::string& unit) { events.push_back(pid + ":" + unit); });
  int done = 0;
  ads.ShowInterstitial([&] { ++done; });
  // No frame is stepped between the call and this check, so the callback must have run inside
  // ShowInterstitial. The cooldown has been restarted by then too.
  EXPECT_EQ(done, 1);
  EXPECT_GT(ads.InterstitialCooldownLeft(), 29.0f);
  // Both listeners write the same text, so this list counts two notifications without telling the
  // showed one from the loaded one.
  EXPECT_EQ(events, (std::vector<std::string>{"Dummy:DummyInterstitial", "Dummy:DummyInterstitial"}));
  // An optional tells a callback that never ran from one that reported false.
  std::optional<bool> earned;
  ads.ShowRewarded([&](bool e) { earned = e; });
  EXPECT_EQ(earned, true);
}

// The asset root and the templates must be in place before CreateSdk, since the platform's views
// are expected to exist afterwards. The platform pointer is borrowed from the ad manager, which
// keeps ownership.
class DummyViewsTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    engine::Resources::SetRoot(AuthoredAssets());
    Core::UI::RegisterMarketingSDKTemplates();
    CreateSdk();
    StepFrames(2);
    platform = static_cast<DummyAdPlatform*>(MarketingSDK::Ads()->adPlatform.get());
  }
  DummyAdPlatform* platform = nullptr;
};

TEST_F(DummyViewsTest, TheInterstitialViewStopsGameTimeUntilClosed) {
  ASSERT_NE(platform->InterstitialView(), nullptr);
  EXPECT_FALSE(platform->InterstitialView()->gameObject().activeSelf());
  // Starting from 0.5 shows what closing does to the scale: it ends at 1, so the earlier value is
  // not restored.
  engine::Time::SetTimeScale(0.5f);
  int done = 0;
  MarketingSDK::Ads()->ShowInterstitial([&] { ++done; });
  EXPECT_TRUE(platform->InterstitialView()->gameObject().activeSelf());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  const double before = engine::Time::GameTime();
  StepFrames(10);
  EXPECT_EQ(engine::Time::GameTime(), before);
  EXPECT_EQ(done, 0);
  platform->InterstitialView()->closeButton->Press();
  // The handler is called directly on a view that is already closed; done must stay at 1, so
  // closing twice reports once.
  platform->InterstitialView()->OnCloseButtonClicked();  // a second press
  EXPECT_EQ(done, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(platform->InterstitialView()->gameObject().activeSelf());
}

TEST_F(DummyViewsTest, TheRewardedViewsButtonsDecideTheReward) {
  struct Case {
    const char* name;
    bool claim;
  };
  for (const Case& c : {Case{"claim", true}, Case{"close", false}}) {
    SCOPED_TRACE(c.name);
    std::optional<bool> earned;
    MarketingSDK::Ads()->ShowRewarded([&](bool e) { earned = e; });
    // The second case also depends on the first having put the scale back to 1 when its button was
    // pressed.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    auto* view = platform->RewardedView();
    (c.claim ? view->claimButton : view->closeButton)->Press();
    EXPECT_EQ(earned, c.claim);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  }
}

TEST_F(DummyViewsTest, TheBannerShowsAtTheRequestedHeightOrItsOwn) {
  auto* banner = platform->BannerView();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->gameObject().activeSelf());  // the dummy banner never reports a load
  banner->HideAd();
  // Zero means no requested height, so the banner falls back to its own 150. The later call with
  // 90 resizes a banner that is already showing.
  banner->ShowAd(0.0f);
  EXPECT_FLOAT_EQ(banner->backgroundImage->rectTransform().rect().height, 150.0f);
  banner->ShowAd(90.0f);
  EXPECT_FLOAT_EQ(banner->backgroundImage->rectTransform().rect().height, 90.0f);
  banner->HideAd();
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

TEST(DummySDKPlatformSet, NamesEveryDummyPlatform) {
  const Dummy::Utilities::DummySDKPlatformSet set;
  // These are dotted names compared as whole strings, not C++ scopes, so renaming a namespace in
  // code does not by itself change them.
  EXPECT_EQ(set.GetAnalyticsPlatformTypeNames(),
            (std::vector<std::string>{"Orvane.MarketingSDK.Dummy.Analytics.DummyAnalyticsPlatform"}));
  EXPECT_EQ(set.GetAdsPlatformTypeName(), "Orvane.MarketingSDK.Dummy.Ads.DummyAdPlatform");
  EXPECT_EQ(set.GetAppTrackingPlatformTypeName(),
            "Orvane.MarketingSDK.Dummy.AppTracking.DummyAppTrackingPlatform");
  EXPECT_EQ(set.GetRemoteConfigPlatformTypeName(),
            "Orvane.MarketingSDK.Dummy.RemoteConfig.DummyRemoteConfigPlatform");
  EXPECT_EQ(set.GetGDPRPlatformTypeName(), "Orvane.MarketingSDK.Dummy.GDPR.DummyGDPRPlatform");
  EXPECT_EQ(set.GetAppGroupPlatformTypeName(), "Orvane.MarketingSDK.Dummy.AppGroup.DummyAppGroupPlatform");
}

}  // namespace
}  // namespace Orvane::MarketingSDK::testing
