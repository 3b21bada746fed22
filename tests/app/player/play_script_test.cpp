// scripts/play as a newcomer meets it: without a display it says what it runs and never writes
// into the user's profile; with a video driver named it opens the (offscreen) window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct ScriptRun {
  int code = -1;
  std::string out;
};

// Runs scripts/play on the tested build, with a fresh home and no display unless env adds one.
ScriptRun Play(const fs::path& home, const std::string& env, const std::string& args) {
  const std::string command = "cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" +
                              home.string() + "' XDG_DATA_HOME='" + (home / "data").string() +
                              "' SDL_AUDIODRIVER=dummy REDLIGHT_BIN='" REDLIGHT_BINARY "' " + env + " '" +
                              (engine::testing::SourceDir() / "scripts" / "play").string() + "' " + args +
                              " 2>&1";
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class PlayScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home = fs::temp_directory_path() / ("redlight-play-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
  }
  void TearDown() override { fs::remove_all(home); }
  fs::path home;
};

TEST_F(PlayScriptTest, WithoutADisplayItIsAnAnnouncedDemoThatLeavesTheProfileAlone) {
  const ScriptRun run = Play(home, "", "--frames 600");
  ASSERT_EQ(run.code, 0) << run.out;
  const std::string first = run.out.substr(0, run.out.find('\n'));
  EXPECT_NE(first.find("autopilot demo"), std::string::npos) << first;
  EXPECT_NE(first.find("To play yourself"), std::string::npos) << first;
  EXPECT_NE(run.out.find("Menu"), std::string::npos) << "the demo reached the menu:\n" << run.out;
  EXPECT_FALSE(fs::exists(home / "data" / "redlight")) << "progress went into the user's profile";
  EXPECT_FALSE(fs::exists(home / ".local"));
}

TEST_F(PlayScriptTest, ANamedVideoDriverOpensTheWindowForAScreenshot) {
  const fs::path shot = home / "menu.png";
  const ScriptRun run =
      Play(home, "SDL_VIDEODRIVER=offscreen",
           "--frames 5 --data-dir '" + (home / "d").string() + "' --screenshot '" + shot.string() + "'");
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_EQ(run.out.find("autopilot demo"), std::string::npos);
  EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
}  // namespace app
