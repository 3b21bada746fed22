#include "app/player/player_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/preference_store.h"

namespace app {
namespace {

std::optional<int> Parse(std::vector<const char*> args, PlayerOptions& options) {
  args.insert(args.begin(), "redlight");
  return ParsePlayerOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(PlayerOptions, ReadsEveryMode) {
  PlayerOptions o;
  ASSERT_FALSE(Parse({"--headless", "--autoplay-skill", "0.7", "--trace", "t.jsonl", "--frames", "600",
                      "--seconds", "12.5", "--seed", "42", "--data-dir", "/tmp/d", "--fps", "30",
                      "--marketing-settings", "MarketingSettingsProduction"},
                     o));
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay) << "a skill implies the autopilot";
  EXPECT_EQ(o.autoplaySkill, 0.7);
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.marketingSettings, "MarketingSettingsProduction");
  EXPECT_DOUBLE_EQ(o.FixedDelta(), 1.0 / 30);
  EXPECT_FALSE(o.debugLines);
  EXPECT_EQ(o.scene, "Main");
  EXPECT_EQ(o.autoplayReaction, 0.0);
  EXPECT_FALSE(o.level);
  PlayerOptions person;
  ASSERT_FALSE(Parse({"--autoplay-reaction", "0.25", "--level", "7"}, person));
  EXPECT_TRUE(person.autoplay) << "a reaction time implies the autopilot";
  EXPECT_EQ(person.autoplayReaction, 0.25);
  EXPECT_EQ(person.level, 7);
  EXPECT_EQ(person.args, (std::vector<std::string>{"--autoplay-reaction", "0.25", "--level", "7"}));
  PlayerOptions window;
  ASSERT_FALSE(Parse({"--debug-lines", "--scene", "Gallery"}, window));
  EXPECT_TRUE(window.debugLines);
  EXPECT_EQ(window.scene, "Gallery");
}

TEST(PlayerOptions, ARecordingStepsTheVideosClockForItsLength) {
  PlayerOptions o;
  ASSERT_FALSE(Parse({"--record", "ad.mp4", "--seconds", "2.5", "--record-fps", "24", "--record-settings",
                      "Other", "--autoplay"},
                     o));
  EXPECT_TRUE(o.recording());
  EXPECT_EQ(o.recordPath, "ad.mp4");
  EXPECT_EQ(o.recordSettings, "Other");
  EXPECT_DOUBLE_EQ(o.FixedDelta(), 1.0 / 24);
  EXPECT_EQ(o.RecordFrames(), 60);
  EXPECT_EQ(o.SkippedFrames(), 0);
  PlayerOptions late;
  ASSERT_FALSE(Parse({"--record", "ad.mp4", "--seconds", "19", "--record-from", "3"}, late));
  EXPECT_EQ(late.RecordFrames() - late.SkippedFrames(), 480) << "a 16 s video";
  PlayerOptions defaults;
  ASSERT_FALSE(Parse({"--record", "ad.mp4", "--seconds", "3"}, defaults));
  EXPECT_EQ(defaults.recordFps, 30);
  EXPECT_EQ(defaults.RecordFrames(), 90);
}

TEST(PlayerOptions, HeadlessRunsGetAFrameLimit) {
  PlayerOptions bare, limited;
  ASSERT_FALSE(Parse({"--headless"}, bare));
  EXPECT_EQ(bare.frames, PlayerOptions::kHeadlessDefaultFrames);
  ASSERT_FALSE(Parse({"--headless", "--seconds", "5"}, limited));
  EXPECT_EQ(limited.frames, 0) << "an explicit limit is kept alone";
  PlayerOptions window;
  ASSERT_FALSE(Parse({}, window));
  EXPECT_EQ(window.frames, 0) << "a window runs until closed";
}

TEST(PlayerOptions, FixedDeltaDefaults) {
  PlayerOptions window, headless;
  headless.headless = true;
  EXPECT_EQ(window.FixedDelta(), 0.0) << "a window measures its frames";
  EXPECT_DOUBLE_EQ(headless.FixedDelta(), 1.0 / 60);
}

TEST(PlayerOptions, BadFlagsExitWithTwo) {
  struct Case {
    const char* name;
    std::vector<const char*> args;
  };
  const Case cases[] = {
      {"unknown flag", {"--fly"}},
      {"frames not a number", {"--frames", "many"}},
      {"zero frames", {"--frames", "0"}},
      {"negative seconds", {"--seconds", "-3"}},
      {"skill above one", {"--autoplay-skill", "1.5"}},
      {"fps zero", {"--fps", "0"}},
      {"missing script", {"--script", "/nonexistent/touches.txt"}},
      {"missing assets", {"--assets", "/nonexistent/assets"}},
      {"screenshot headless", {"--headless", "--screenshot", "a.png"}},
      {"debug lines headless", {"--headless", "--debug-lines"}},
      {"script with autopilot", {"--script", "/dev/null", "--autoplay"}},
      {"value missing", {"--seed"}},
      {"unknown scene", {"--scene", "Lobby"}},
      {"settings outside the assets", {"--marketing-settings", "../MarketingSettings"}},
      {"settings by absolute path", {"--marketing-settings", "/etc/passwd"}},
      {"record without a length", {"--record", "a.mp4"}},
      {"record headless", {"--record", "a.mp4", "--seconds", "3", "--headless"}},
      {"record with its own fps", {"--record", "a.mp4", "--seconds", "3", "--fps", "60"}},
      {"record fps alone", {"--record-fps", "30"}},
      {"record fps zero", {"--record", "a.mp4", "--seconds", "3", "--record-fps", "0"}},
      {"record settings alone", {"--record-settings", "Other"}},
      {"record from the end", {"--record", "a.mp4", "--seconds", "3", "--record-from", "3"}},
      {"record from before the start", {"--record", "a.mp4", "--seconds", "3", "--record-from", "-1"}},
      {"seconds not a number", {"--seconds", "nan"}},
      {"endless seconds", {"--seconds", "inf"}},
      {"skill not a number", {"--autoplay-skill", "nan"}},
      {"negative skill not a number", {"--autoplay-skill", "-nan"}},
      {"negative reaction", {"--autoplay-reaction", "-0.1"}},
      {"reaction beyond any turn", {"--autoplay-reaction", "60"}},
      {"script with a reaction", {"--script", "/dev/null", "--autoplay-reaction", "0.2"}},
      {"level zero", {"--level", "0"}},
      {"level not a number", {"--level", "seven"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerOptions o;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parse(c.args, o), 2);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << "the reason is printed";
  }
}

// A refused value is told in one short line that names the flag and its bounds in words.
TEST(PlayerOptions, BadValuesAreExplainedInWordsAPersonReads) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--frames", "0"}, "--frames: must be at least 1, not 0"},
      {{"--seconds", "-3"}, "--seconds: must be more than 0, not -3"},
      {{"--autoplay-skill", "1.5"}, "--autoplay-skill: must be from 0 to 1, not 1.5"},
      {{"--fps", "0"}, "--fps: must be from 1 to 1000, not 0"},
      {{"--autoplay-reaction", "9"}, "--autoplay-reaction: must be from 0 to 5, not 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PlayerOptions o;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Parse(c.args, o), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.substr(0, err.find('\n')), c.message);
  }
}

TEST(PlayerOptions, HelpShowsTheDefaultsAndVersionTheRelease) {
  PlayerOptions o;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}, o), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_NE(help.find("--autoplay-skill"), std::string::npos);
  EXPECT_NE(help.find("--version"), std::string::npos);
  EXPECT_NE(help.find("seed of the random generator (default 1)"), std::string::npos);
  const std::string folder = engine::PreferenceStore::DefaultDataDirectory("redlight").string();
  EXPECT_NE(help.find("stored preferences (default " + folder + ")"), std::string::npos) << help;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--version"}, o), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "redlight " REDLIGHT_TEST_VERSION "\n");
}

}  // namespace
}  // namespace app
