#include "app/player/player_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

std::optional<int> Parse(std::vector<const char*> args, PlayerOptions& options) {
  args.insert(args.begin(), "redlight");
  return ParsePlayerOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(PlayerOptions, ReadsEveryMode) {
  PlayerOptions o;
  ASSERT_FALSE(Parse({"--headless", "--autoplay-skill", "0.7", "--trace", "t.jsonl", "--frames", "600",
                      "--seconds", "12.5", "--seed", "42", "--data-dir", "/tmp/d", "--fps", "30"},
                     o));
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autoplay) << "a skill implies the autopilot";
  EXPECT_EQ(o.autoplaySkill, 0.7);
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seconds, 12.5);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_DOUBLE_EQ(o.FixedDelta(), 1.0 / 30);
  EXPECT_FALSE(o.debugLines);
  PlayerOptions window;
  ASSERT_FALSE(Parse({"--debug-lines"}, window));
  EXPECT_TRUE(window.debugLines);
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

TEST(PlayerOptions, HelpExitsWithZero) {
  PlayerOptions o;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}, o), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("--autoplay-skill"), std::string::npos);
}

}  // namespace
}  // namespace app
