// The stored performance verdict switches shadows off from the first menu on.
#include <gtest/gtest.h>

#include <optional>

#include "engine/data/player_prefs.h"
#include "engine/services/quality_settings.h"
#include "tests/e2e/authored_game.h"
#include "tests/e2e/manual_remote_config_platform.h"
#include "utilities/dynamic_settings.h"

namespace {

using e2e_testing::AuthoredGame;
using e2e_testing::GameOptions;
using e2e_testing::ManualRemoteConfigPlatform;
using engine::ShadowQuality;
using Orvane::Utility::GenericUtilities::DynamicSettings;

// A stored verdict counts only if it was reached for the minimum now in force. Failed at 30 leaves
// shadows on while the default of 40 applies, but turns them off once 30 is fetched as the
// minimum.
TEST(HooksPerformance, StoredFailedVerdictForTheSameMinimumTurnsShadowsOff) {
  struct Case {
    const char* name;
    std::optional<DynamicSettings::TestResult> stored;
    // The minimum the verdict was reached for. It is stored only together with a verdict, so the 0
    // in the row without one is never written.
    int32_t storedFPS;
    std::optional<int32_t> remoteMinFPS;  // fetched before loading ends
    ShadowQuality shadows;
  };
  using R = DynamicSettings::TestResult;
  const Case cases[] = {
      {"failed for the default minimum", R::Failed, 40, std::nullopt, ShadowQuality::Disable},
      {"passed for the default minimum", R::Passed, 40, std::nullopt, ShadowQuality::All},
      {"no verdict", std::nullopt, 0, std::nullopt, ShadowQuality::All},
      {"failed for another minimum", R::Failed, 30, std::nullopt, ShadowQuality::All},
      {"failed for the fetched minimum", R::Failed, 30, 30, ShadowQuality::Disable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, nlohmann::json> patches;
    if (c.remoteMinFPS) patches["MarketingSettings.json"] = e2e_testing::ManualRemoteConfigSettings();
    AuthoredGame game(GameOptions().Patches(patches).Prepare([&] {
      // Leaves both keys unset, as on a first run.
      if (!c.stored) return;
      engine::PlayerPrefs::SetInt(DynamicSettings::SavedTestResultKey, static_cast<int32_t>(*c.stored));
      engine::PlayerPrefs::SetInt(DynamicSettings::SavedTestMinRequiredFPSKey, c.storedFPS);
    }));
    ASSERT_TRUE(game.built);
    // Holds the value at the first menu only; later menus find it set and leave it alone.
    std::optional<ShadowQuality> atFirstMenu;
    // Subscribed before the first frame is stepped, so the change to the menu cannot be missed.
    game.manager->OnGameStateChanged.Add([&](GameState, GameState now) {
      if (now == GameState::Menu && !atFirstMenu) atFirstMenu = engine::QualitySettings::shadows();
    });
    game.harness.Step();
    if (c.remoteMinFPS) {
      // Halfway through the 3 s loading wait, so the fetched minimum is there before loading ends.
      game.harness.RunSeconds(1.5);
      ASSERT_NE(ManualRemoteConfigPlatform::Live(), nullptr);
      ManualRemoteConfigPlatform::Live()->Fetch({{"PerformanceMinFPS", *c.remoteMinFPS}});
    }
    ASSERT_TRUE(game.RunUntilState(GameState::Menu, 8.0));
    ASSERT_TRUE(atFirstMenu.has_value());
    EXPECT_EQ(*atFirstMenu, c.shadows);
    ASSERT_TRUE(game.PlayRace(true));
    // Checked again after a race, since the setting has to last beyond the first menu.
    EXPECT_EQ(engine::QualitySettings::shadows(), c.shadows);
    EXPECT_EQ(game.harness.log().Count(engine::LogType::Error), 0u);
  }
}

TEST(HooksPerformance, WithoutThePerformanceTestLoadingStillEndsAndShadowsStay) {
  // The stored values are those of the row above that turns shadows off, so shadows staying on
  // shows that nothing applied the verdict once the scene's performanceTest entry is gone.
  AuthoredGame game(GameOptions().Patches({{"Scenes/Main.json", {{"performanceTest", nullptr}}}}).Prepare([] {
    engine::PlayerPrefs::SetInt(DynamicSettings::SavedTestResultKey,
                                static_cast<int32_t>(DynamicSettings::TestResult::Failed));
    engine::PlayerPrefs::SetInt(DynamicSettings::SavedTestMinRequiredFPSKey, 40);
  }));
  ASSERT_TRUE(game.built);
  // A negative time would mean the menu was never reached, so this also checks that loading does
  // not wait for the absent test.
  EXPECT_GE(game.BootToMenu(), 0.0);
  EXPECT_EQ(engine::QualitySettings::shadows(), ShadowQuality::All);
  // Subscribing at the manager's start and asking for the verdict after loading: one line each.
  EXPECT_EQ(game.harness.log().Count(engine::LogType::Error), 2u);
  EXPECT_TRUE(game.harness.log().ContainsSubstring("has no performance test"));
}

}  // namespace
