// After a race: the interstitial on done (not on retry), the confetti with the success panel,
// and the policy pages from the settings popup.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/camera.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/button.h"
#include "marketing_sdk/core/ads/ad_manager.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "tests/e2e/authored_game.h"
#include "tests/e2e/manual_remote_config_platform.h"
#include "widgets/particles/ui_particle_effect.h"

namespace {

using e2e_testing::AuthoredGame;
using Orvane::MarketingSDK::Core::MarketingSDK;

// Boots the authored game to its menu before each test and counts interstitial show events in
// shown, so a test can tell one show from two even when the view looks the same.
class HooksFinish : public ::testing::Test {
 protected:
  // A fatal assertion here makes gtest skip the test body, so the tests may use the manager and
  // the ads without checking them again.
  void SetUp() override {
    ASSERT_TRUE(game.built);
    ASSERT_GE(game.BootToMenu(), 0.0);
    ASSERT_NE(MarketingSDK::Ads(), nullptr);
    // Subscribed after the boot, so an interstitial shown earlier would not be counted.
    MarketingSDK::Ads()->OnInterstitialShowed.Add(
        [this](const std::string&, const std::string&) { ++shown; });
  }
  // True only when there is at least one emitter and all of them run. This is not the opposite of
  // ConfettiSilent: with one of three emitters running, both return false.
  bool ConfettiEmitting() {
    for (const auto& p : game.Confetti()->ParticleSystems())
      if (!p || !p->isEmitting()) return false;
    return !game.Confetti()->ParticleSystems().empty();
  }
  bool ConfettiSilent() {
    for (const auto& p : game.Confetti()->ParticleSystems())
      if (p && p->isEmitting()) return false;
    return true;
  }
  // A failed ASSERT returns from this helper only, before the null view is used; the calling test
  // goes on.
  void CloseInterstitial() {
    ASSERT_TRUE(game.InterstitialViewOpen());
    game.Tap(&game.InterstitialView()->closeButton->gameObject());
  }

  AuthoredGame game;
  int shown = 0;
};

TEST_F(HooksFinish, DoneAfterAWinRequestsOneInterstitialAndGameTimeWaitsForItsView) {
  ASSERT_TRUE(game.PlayRace(true));
  // The win alone must not show an ad; the count may rise only with the tap on done.
  EXPECT_EQ(shown, 0);
  game.Tap("DoneButton");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);
  ASSERT_TRUE(game.InterstitialViewOpen());

  const double frozen = engine::Time::GameTime();
  game.harness.RunSeconds(2.0);
  // Exact equality is meant: game time must not advance by even one frame while the view is open.
  EXPECT_EQ(engine::Time::GameTime(), frozen);
  EXPECT_EQ(shown, 1);
  CloseInterstitial();
  EXPECT_FALSE(game.InterstitialViewOpen());
  game.harness.RunSeconds(0.5);
  EXPECT_GT(engine::Time::GameTime(), frozen);
  EXPECT_EQ(shown, 1);
}

TEST_F(HooksFinish, RetryAfterALossRequestsNone) {
  ASSERT_TRUE(game.PlayRace(false));
  game.Tap("RetryButton");
  EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);
  // Leaves a second for a late request to show itself before the count is checked.
  game.harness.RunSeconds(1.0);
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(game.InterstitialViewOpen());
}

TEST_F(HooksFinish, ConfettiPlaysWithTheSuccessPanelAndStartsAfreshOnTheNext) {
  auto* confetti = game.Confetti();
  ASSERT_NE(confetti, nullptr);
  ASSERT_FALSE(confetti->ParticleSystems().empty());
  EXPECT_FALSE(confetti->IsPlayActive());
  EXPECT_TRUE(ConfettiSilent());
  // Canvas-space emitters stay out of the 3D view.
  ASSERT_NE(engine::Camera::main(), nullptr);
  // The layer number is a bit index into the mask: layer 5 tests bit 32, which must be clear in
  // the main camera.
  for (const auto& p : confetti->ParticleSystems())
    EXPECT_EQ(engine::Camera::main()->cullingMask & (1 << p->gameObject().layer()), 0);

  // The second round starts with emitters that have already played, which shows that stopping them
  // brings the delay back.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(game.PlayRace(true));
    EXPECT_TRUE(confetti->IsPlayActive());
    // Each show waits the authored delay again before any emitter starts.
    EXPECT_TRUE(ConfettiSilent());
    // The extra 0.05 s is about three frames at 60 per second, enough for the start to fall inside
    // the run.
    game.harness.RunSeconds(confetti->playDelay + 0.05);
    EXPECT_TRUE(ConfettiEmitting());
    game.harness.RunSeconds(1.0);
    EXPECT_GT(confetti->ParticleSystems().front()->particleCount(), 0);

    game.Tap("DoneButton");
    EXPECT_FALSE(confetti->IsPlayActive());
    EXPECT_TRUE(ConfettiSilent());
    // An open interstitial holds game time still, so it has to be closed before the wait below and
    // the next race.
    if (game.InterstitialViewOpen()) CloseInterstitial();
    game.harness.RunSeconds(0.5);
    EXPECT_TRUE(ConfettiSilent());
  }
}

TEST_F(HooksFinish, SettingsPopupOpensThePolicyPagesThroughTheSdk) {
  game.Tap("SettingsButton");
  game.Tap("TermsOfUseButton");
  game.Tap("PrivacyPolicyButton");
  // Comparing whole lists checks the order too, and that each tap opened exactly one page.
  EXPECT_EQ(game.harness.linkOpener().opened,
            (std::vector<std::string>{"https://www.example.com/terms-of-use",
                                      "https://www.example.com/privacy-policy"}));
}

}  // namespace
