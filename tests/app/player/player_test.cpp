/*
 * Runs the player inside the test process in the order it is meant to be used: fill PlayerOptions,
 * construct, Start, then Run. Start gives nullopt when the run can begin, or an exit code with the
 * reason on stderr; Run gives the exit code of the run itself. Successful runs are judged by what
 * they leave behind, such as the trace, the preference store or the screenshot. Preferences and
 * remote config are shared by the whole process, so the fixture resets them, and the tests write
 * into a folder that it deletes.
 */
#include "app/player/player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/backend/sdl/png_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/data/player_prefs.h"
#include "engine/data/remote_config_registry.h"
#include "engine/services/application.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Writes one preference on its third frame.
class PrefWriter : public engine::Behaviour {
 public:
  void Update() override {
    // The count rises before the compare, so the write falls on the third Update, which the trace
    // must report as frame 3.
    if (++_frames == 3) engine::PlayerPrefs::SetInt("Level", 4);
  }

 private:
  int _frames = 0;
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RemoteConfigRegistry::RestoreInitialValues();
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Takes the store out of its process-wide place before the folder is deleted, so the next test
    // can't meet it.
    engine::PlayerPrefs::Install(nullptr);
    engine::RemoteConfigRegistry::RestoreInitialValues();
    fs::remove_all(dir);
  }
  std::vector<nlohmann::json> Trace() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir / "trace.jsonl");
    // A line that is cut short or malformed makes parse throw, which fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  // The process id keeps test processes that run at the same time apart.
  fs::path dir = fs::temp_directory_path() / ("redlight_player_" + std::to_string(::getpid()));
};

TEST_F(PlayerTest, HeadlessRunStopsAtItsFrameLimitTracesAndStoresPreferences) {
  PlayerOptions options;
  options.headless = true;
  options.assetsDir = engine::testing::AssetsDir().string();
  options.frames = 10;
  options.dataDir = (dir / "data").string();
  options.tracePath = (dir / "trace.jsonl").string();
  {
    // The player is destroyed at the end of this block, before the trace is read and the store
    // file is opened again.
    Player player(options);
    ASSERT_EQ(player.Start(), std::nullopt);
    // Added after Start and before Run, so it is there from the first frame of the run.
    player.world().CreateObject("writer")->AddComponent<PrefWriter>();
    EXPECT_EQ(player.Run(), 0);
    EXPECT_EQ(player.world().clock().frameCount(), 10);
    EXPECT_NEAR(player.world().clock().unscaledTime(), 10 / 60.0, 1e-6) << "headless steps 1/60 s";
  }
  const auto lines = Trace();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0]["type"], "run") << "the first line says how to run it again";
  EXPECT_EQ(lines[0]["seed"], PlayerOptions::kDefaultSeed);
  EXPECT_EQ(lines[0]["frames"], 10);
  EXPECT_EQ(lines[1]["type"], "timescale");
  EXPECT_EQ(lines[1]["value"], 1.0);
  EXPECT_EQ(lines.back()["type"], "summary");
  EXPECT_EQ(lines.back()["frames"], 10);
  const auto pref =
      std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["type"] == "pref"; });
  ASSERT_NE(pref, lines.end());
  EXPECT_EQ((*pref)["key"], "Level");
  EXPECT_EQ((*pref)["value"], 4);
  EXPECT_EQ((*pref)["frame"], 3);

  // The value survived the run in the store file.
  engine::PlayerPrefs::Install(engine::PreferenceStore::OpenInFolder(dir / "data"));
  // Read through a newly opened store, so the value must come from the disk and not from the
  // player's memory.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Level"), 4);
}

TEST_F(PlayerTest, ATraceThatCannotBeWrittenFailsTheRunWithTheReason) {
  PlayerOptions options;
  options.headless = true;
  options.assetsDir = engine::testing::AssetsDir().string();
  options.frames = 120;
  options.dataDir = (dir / "data").string();
  // On Linux /dev/full can be opened but fails writes with ENOSPC, so Start succeeds and the error
  // shows up in Run.
  options.tracePath = "/dev/full";
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  testing::internal::CaptureStderr();
  EXPECT_EQ(player.Run(), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "redlight: cannot write the trace /dev/full: No space left on device"),
            std::string::npos);
}

TEST_F(PlayerTest, NamesItsProductAndKeepsItsStoreInItsOwnDataFolder) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. Later, old only tells whether
  // the variable was set at all.
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", dir.c_str(), 1);
  // dataDir is left unset, which sends the store to the redlight folder under XDG_DATA_HOME.
  PlayerOptions options;
  options.headless = true;
  options.assetsDir = engine::testing::AssetsDir().string();
  options.frames = 1;
  {
    Player player(options);
    ASSERT_EQ(player.Start(), std::nullopt);
    EXPECT_EQ(engine::Application::Current().productName(), "RedLight");
    EXPECT_EQ(player.Run(), 0);
  }
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(fs::exists(dir / "redlight" / engine::PreferenceStore::kFileName));
}

TEST_F(PlayerTest, AMissingAssetsFolderStopsBeforeTheRunAndNamesIt) {
  PlayerOptions options;
  options.headless = true;
  options.assetsDir = (dir / "no-assets").string();
  Player player(options);
  testing::internal::CaptureStderr();
  // A missing assets folder gives 1, while an unknown settings asset or a malformed script gives
  // 2.
  EXPECT_EQ(player.Start(), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no assets folder at " + options.assetsDir), std::string::npos) << err;
}

// A settings asset named on the command line must exist: neither the SDK nor a recording may run
// on its defaults instead and report success.
TEST_F(PlayerTest, AnUnknownSettingsAssetStopsBeforeTheRunAndNamesIt) {
  struct Case {
    const char* flag;
    // A pointer to member lets one loop fill either field.
    std::string PlayerOptions::*field;
    bool record;
  } cases[] = {{"--marketing-settings", &PlayerOptions::marketingSettings, false},
               {"--record-settings", &PlayerOptions::recordSettings, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    PlayerOptions options;
    // A recording opens no headless run and needs a length, hence the seconds set below.
    options.headless = !c.record;
    if (c.record) {
      options.recordPath = (dir / "never.mp4").string();
      options.seconds = 1.0;
    }
    options.assetsDir = engine::testing::AssetsDir().string();
    options.*c.field = "SettingsNowhere";
    Player player(options);
    testing::internal::CaptureStderr();
    EXPECT_EQ(player.Start(), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(std::string(c.flag) + ": no settings asset named SettingsNowhere"), std::string::npos)
        << err;
  }
}

TEST_F(PlayerTest, MalformedScriptStopsBeforeTheRunWithItsLine) {
  std::ofstream(dir / "touches.txt") << "1 press\n2 hold\n";
  PlayerOptions options;
  options.headless = true;
  options.scriptPath = (dir / "touches.txt").string();
  Player player(options);
  testing::internal::CaptureStderr();
  EXPECT_EQ(player.Start(), 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("touches.txt:2: unknown action 'hold'"), std::string::npos) << err;
}

TEST_F(PlayerTest, WindowedRunSavesTheLastFrame) {
  // The last argument, 0, leaves a driver already chosen in the environment in place.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  PlayerOptions options;
  options.assetsDir = engine::testing::AssetsDir().string();
  options.frames = 5;
  options.fps = 1000;  // fixed and fast: the test does not wait for real time
  options.dataDir = (dir / "data").string();
  options.screenshotPath = (dir / "shot.png").string();
  Player player(options);
  ASSERT_EQ(player.Start(), std::nullopt);
  EXPECT_EQ(player.Run(), 0);
  const engine::RgbaImage image = engine::ReadPng(options.screenshotPath);
  // The options name no size, so 540 by 960 is what the player picks by itself.
  EXPECT_EQ(image.width, 540);
  EXPECT_EQ(image.height, 960);
}

}  // namespace
}  // namespace app
