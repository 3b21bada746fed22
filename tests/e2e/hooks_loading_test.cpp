// The loading wait for remote config, and a game whose SDK is absent.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/remote_config/remote_config_manager.h"
#include "tests/e2e/authored_game.h"
#include "tests/e2e/manual_remote_config_platform.h"

namespace {

using e2e_testing::AuthoredGame;
using e2e_testing::GameOptions;
using e2e_testing::ManualRemoteConfigPlatform;
using Orvane::MarketingSDK::Core::RemoteConfig::RemoteConfigManager;

constexpr double kFrame = 1.0 / 60.0;
// A boot therefore reaches the menu after 3 s, or after 6 s when the extension is used.
constexpr double kLoading = 3.0, kExtended = 3.0;  // the authored loading panel's waits

// Each wait ends on the first frame at or after its time, so a frame per wait may be added.
void ExpectMenuAt(const AuthoredGame& game, double start, double at) {
  // The lower bound forgives rounding in summed frame times. The upper one allows a frame for each
  // of the two waits and half a frame of slack: for 6 s, the menu may come between 5.999 and about
  // 6.042.
  const double t = game.stateTimes.back() - start;
  EXPECT_GE(t, at - 1e-3);
  EXPECT_LE(t, at + 2.5 * kFrame);
}

// Counts log entries, not occurrences: an entry that holds the text twice adds one, and warnings
// add none.
size_t ErrorsContaining(engine::CapturingLogSink& log, const std::string& text) {
  size_t n = 0;
  for (const auto& e : log.entries)
    if (e.type == engine::LogType::Error && e.text.find(text) != std::string::npos) ++n;
  return n;
}

TEST(HooksLoading, MenuWaitsForRemoteConfigAtMostOneExtension) {
  struct Case {
    const char* name;
    bool manualPlatform;
    double fetchAt;  // game seconds after the first frame; negative: never
    double menuAt;
  };
  // The last row pins down that a fetch does not cut the extension short: fetched at 4 s, the menu
  // still comes at 6 s, not at 4.
  const Case cases[] = {
      {"fetched before the loading time ends (dummy platform)", false, -1.0, kLoading},
      {"fetched just before the loading time ends", true, kLoading - 0.1, kLoading},
      {"never fetched", true, -1.0, kLoading + kExtended},
      {"fetched during the extended wait", true, kLoading + 1.0, kLoading + kExtended},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, nlohmann::json> patches;
    if (c.manualPlatform) patches["MarketingSettings.json"] = e2e_testing::ManualRemoteConfigSettings();
    AuthoredGame game(GameOptions().Patches(patches));
    ASSERT_TRUE(game.built);
    game.harness.Step();
    // Taken after the first frame, because the waits and fetchAt are measured from there.
    const double start = engine::Time::GameTime();
    if (c.fetchAt >= 0.0) {
      // The limit lies a second past the target, so the condition ends the run: a fetch at 2.9 s
      // may wait until 3.9 s.
      game.harness.RunUntil([&] { return engine::Time::GameTime() - start >= c.fetchAt; }, c.fetchAt + 1.0);
      ASSERT_NE(ManualRemoteConfigPlatform::Live(), nullptr);
      ManualRemoteConfigPlatform::Live()->Fetch();
    }
    ASSERT_TRUE(game.RunUntilState(GameState::Menu, 8.0));
    ExpectMenuAt(game, start, c.menuAt);
    // Loading is marked complete in every case, also when no fetch ever came, and the platform has
    // to be told as well as the manager.
    EXPECT_TRUE(RemoteConfigManager::IsLoadingCompleted());
    auto* remote = Orvane::MarketingSDK::Core::MarketingSDK::RemoteConfig();
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->remoteConfigPlatform->IsLoadingCompleted());
    // The whole list is compared, so the extended wait must not show up as a second Loading state.
    EXPECT_EQ(game.states, (std::vector<GameState>{GameState::Loading, GameState::Menu}));
    EXPECT_EQ(game.harness.log().Count(engine::LogType::Error), 0u);
  }
}

TEST(HooksLoading, WithoutTheSdkTheGameStillPlaysAndEachSkippedCallLogsOneError) {
  struct Case {
    const char* name;
    std::map<std::string, nlohmann::json> patches;
    size_t otherErrors;  // the SDK's own complaint about its missing asset
  };
  // The first null sits inside a patch and removes one key of the scene; the second is the whole
  // patch and deletes the settings file.
  const Case cases[] = {
      {"no SDK object in the scene", {{"Scenes/Main.json", {{"marketingSDK", nullptr}}}}, 0},
      {"no settings asset", {{"MarketingSettings.json", nullptr}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuthoredGame game(GameOptions().Patches(c.patches));
    ASSERT_TRUE(game.built);
    game.harness.Step();
    const double start = engine::Time::GameTime();
    ASSERT_TRUE(game.RunUntilState(GameState::Menu, 8.0));
    // With no SDK nothing can report a fetch, so loading takes the full 6 s, as when a fetch never
    // comes.
    ExpectMenuAt(game, start, kLoading + kExtended);
    auto& log = game.harness.log();
    EXPECT_EQ(ErrorsContaining(log, "skipped RemoteConfig.IsRemoteFetched"), 1u);
    EXPECT_EQ(ErrorsContaining(log, "skipped RemoteConfig.SetLoadingCompleted"), 1u);

    ASSERT_TRUE(game.PlayRace(true));
    game.Tap("DoneButton");
    EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(ErrorsContaining(log, "skipped Ads.ShowInterstitial"), 1u);
    game.Tap("SettingsButton");
    game.Tap("TermsOfUseButton");
    game.Tap("PrivacyPolicyButton");
    // Closes the popup so that the next race starts from the plain menu.
    game.Tap("CloseButton");
    EXPECT_EQ(ErrorsContaining(log, "skipped GdprManager.OpenTermsOfUsePage"), 1u);
    EXPECT_EQ(ErrorsContaining(log, "skipped GdprManager.OpenPrivacyPolicyPage"), 1u);
    // A skipped call must not open the page by some other way.
    EXPECT_TRUE(game.harness.linkOpener().opened.empty());
    // The five are two from loading, one from the interstitial and two from the policy pages.
    // Without the settings asset the SDK adds 2, which makes 7.
    EXPECT_EQ(log.Count(engine::LogType::Error), 5u + c.otherErrors);

    ASSERT_TRUE(game.PlayRace(false));
    game.Tap("RetryButton");
    EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);

    // The same calls again: each kind of skipped call was told once, for the whole run.
    ASSERT_TRUE(game.PlayRace(true));
    game.Tap("DoneButton");
    game.Tap("SettingsButton");
    game.Tap("TermsOfUseButton");
    game.Tap("CloseButton");
    EXPECT_EQ(game.manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(ErrorsContaining(log, "skipped Ads.ShowInterstitial"), 1u);
    EXPECT_EQ(ErrorsContaining(log, "skipped GdprManager.OpenTermsOfUsePage"), 1u);
    // The total is checked again as well, so the repeated calls cannot have logged an error under
    // another text.
    EXPECT_EQ(log.Count(engine::LogType::Error), 5u + c.otherErrors);
  }
}

}  // namespace
