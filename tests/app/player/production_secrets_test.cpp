// A headless run on the production platform set whose settings hold sentinel secrets: no log
// line, no trace line, no line of the debug panel's SDK page and no outbox row shows them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/player/game_session.h"
#include "app/player/player.h"
#include "app/player/sdk_status.h"
#include "engine/data/player_prefs.h"
#include "engine/data/remote_config_registry.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "marketing_sdk/production/services/outbox.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// SetUp writes these into the settings by index: 0 and 1 are the two GameAnalytics secret keys, 2
// is the Adjust app token. The three differ from one another, so a failed search tells which
// setting got out.
constexpr const char* kSentinels[] = {"SECRET-GA-41f0", "SECRET-GA-IOS-77b2", "APPTOKEN-c3d9"};

// Every text the SDK page draws from.
std::vector<std::string> PageTexts(const SdkStatus& s) {
  // The fields are listed by hand, so a new text field in SdkStatus has to be added here too, or
  // the test passes without looking at it.
  std::vector<std::string> texts{s.consentStatus, s.finalConsentStatus, s.outbox.file};
  for (const auto& m : s.managers) texts.insert(texts.end(), {m.name, m.startMoment, m.platform});
  for (const auto& a : s.analytics) texts.push_back(a.id);
  for (const auto& [service, count] : s.outbox.perService) texts.push_back(service);
  for (const auto& e : s.outbox.last)
    texts.insert(texts.end(), {e.time, e.service, e.kind, e.name, e.parameters});
  return texts;
}

class ProductionSecretsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RemoteConfigRegistry::RestoreInitialValues();
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The secrets go into a copy of the assets, which leaves the source tree's settings file as it
    // is.
    fs::copy(engine::testing::AssetsDir(), dir / "assets", fs::copy_options::recursive);
    const fs::path file = dir / "assets" / "MarketingSettingsProduction.json";
    // The input stream is a temporary that closes at the end of this statement, before the same
    // file is truncated and written below.
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(file));
    settings["LogLevel"] = "Info";  // every line the SDK has
    settings["SDKConfigs"]["GameAnalyticsAndroidSecretKey"] = kSentinels[0];
    settings["SDKConfigs"]["GameAnalyticsIOSSecretKey"] = kSentinels[1];
    settings["SDKConfigs"]["AdjustAppToken"] = kSentinels[2];
    std::ofstream(file, std::ios::trunc) << settings.dump(2);
  }
  void TearDown() override {
    // Prefs, template builders, the resource root and the remote config values are shared by the
    // whole process, so they are put back here for the tests that follow.
    engine::PlayerPrefs::Install(nullptr);
    engine::Templates::ClearBuilders();
    engine::Resources::ResetRoot();
    engine::RemoteConfigRegistry::RestoreInitialValues();
    fs::remove_all(dir);
  }
  static void ExpectNoSecret(const std::string& text, const char* where) {
    for (const char* sentinel : kSentinels)
      EXPECT_EQ(text.find(sentinel), std::string::npos) << where << ": " << text;
  }

  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("redlight_secrets_" + std::to_string(::getpid()));
};

TEST_F(ProductionSecretsTest, NoSecretReachesTheLogTheTraceThePanelOrTheOutbox) {
  PlayerOptions options;
  options.headless = true;
  options.autoplay = true;
  options.frames = 1500;
  options.assetsDir = (dir / "assets").string();
  options.dataDir = (dir / "data").string();
  options.tracePath = (dir / "trace.jsonl").string();
  options.marketingSettings = "MarketingSettingsProduction";
  {
    Player player(options);
    ASSERT_EQ(player.Start(), std::nullopt);
    GameSession game(player);
    ASSERT_TRUE(game.Load());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(player.Run(), 0);
    // Read while the player and the session are still alive. Both are destroyed at the end of this
    // scope, before the trace and the outbox are read back from disk.
    const SdkStatus status = SdkStatus::Read();
    ExpectNoSecret(testing::internal::GetCapturedStderr(), "stderr");
    testing::internal::GetCapturedStdout();
    // An SDK that did not start would give an almost empty page with nothing to find, so the run
    // must first prove that it has something to show.
    ASSERT_TRUE(status.running);
    EXPECT_TRUE(status.outbox.inUse);
    EXPECT_FALSE(status.outbox.last.empty());
    for (const auto& text : PageTexts(status)) ExpectNoSecret(text, "SDK page");
  }
  std::ifstream trace(dir / "trace.jsonl");
  int logLines = 0;
  for (std::string line; std::getline(trace, line);) {
    ExpectNoSecret(line, "trace");
    // Adds 1 for a log line and 0 for another. The match is on raw text, so it relies on the trace
    // being written without a space after the colon.
    logLines += line.find(R"("type":"log")") != std::string::npos;
  }
  EXPECT_GT(logLines, 20) << "the SDK's Info lines are in the trace";
  int rows = 0;
  // Opens the outbox the run left in its data folder. The rows are counted because a search over
  // no rows would pass as well.
  Orvane::MarketingSDK::Production::Services::Outbox::OpenInFolder(dir / "data")->ForEach([&](const auto& e) {
    ++rows;
    ExpectNoSecret(e.service + e.kind + e.name + e.parameters, "outbox");
  });
  EXPECT_GT(rows, 5);
}

}  // namespace
}  // namespace app
