/*
 * Feeds hand-made command lines to ParsePlayerOptions and checks its three outcomes: nullopt when
 * the player may go on, 0 when a flag such as --help has done its work, and 2 when a flag is
 * refused. Accepted lines are judged by the fields left in PlayerOptions and by what is derived
 * from them, the fixed time step and the frame counts of a recording. Refused lines are judged by
 * what is printed on stderr. The refusals are tables of cases, each run under a SCOPED_TRACE so
 * that a failure tells which entry broke.
 */
#include "app/player/player_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/preference_store.h"

namespace app {
namespace {

// The program name goes in front because argv[0] is not a flag, so the tests can list flags alone.
std::optional<int> Parse(std::vector<const char*> args, PlayerOptions& options) {
  args.insert(args.begin(), "redlight");
  return ParsePlayerOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(PlayerOptions, ReadsEveryMode) {
  PlayerOptions o;
  // ASSERT_FALSE holds for nullopt alone: an optional that contains 0 still counts as true, so an
  // early exit with success would fail here as well.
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
  // The given --fps 30 wins over the 1/60 s step that a headless run has by default.
  EXPECT_DOUBLE_EQ(o.FixedDelta(), 1.0 / 30);
  // The flags for this and the next three checks were not given, so these are defaults, with level
  // left without a value.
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
  // 2.5 s at 24 frames a second make 60 frames.
  EXPECT_EQ(o.RecordFrames(), 60);
  EXPECT_EQ(o.SkippedFrames(), 0);
  PlayerOptions late;
  ASSERT_FALSE(Parse({"--record", "ad.mp4", "--seconds", "19", "--record-from", "3"}, late));
  // RecordFrames counts from the start of the run, skipped part included: 19 s at 30 fps are 570
  // frames, the first 3 s are 90, and the 480 that remain play for 16 s.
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
  // Here 0 means no frame limit: --seconds already bounds the run, so the headless default stays
  // out.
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
  // Some entries are fine flag by flag and wrong together, such as --script with --autoplay. They
  // use /dev/null as the script because it exists, so a missing file can't be the reason for the
  // refusal. A recording needs --seconds, can't be headless and takes its rate from --record-fps,
  // not --fps. It must also start before it ends, so --record-from 3 is refused for a length of 3
  // s.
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
      {"frame report headless", {"--headless", "--report-frames"}},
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
    // stdout is captured but not checked, which keeps whatever the parser prints there out of the
    // test log.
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
  // The wording depends on what was wrong. A number out of range is repeated as typed, so 1e300 is
  // not spelled out; a fraction for a count asks for a whole number; text that is no number is
  // quoted.
  const Case cases[] = {
      {{"--frames", "0"}, "--frames: must be from 1 to 1000000000, not 0"},
      {{"--seconds", "-3"}, "--seconds: must be more than 0 and at most 604800, not -3"},
      {{"--seconds", "1e300"}, "--seconds: must be more than 0 and at most 604800, not 1e300"},
      {{"--fps", "29.97"}, "--fps: must be a whole number from 1 to 1000, not 29.97"},
      {{"--seed", "-1"}, "--seed: must be from 0 to 4294967295, not -1"},
      {{"--frames", "lots"}, "--frames: must be a number from 1 to 1000000000, not \"lots\""},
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

// Every number a flag takes has a finite range: its ends are accepted, what lies just outside,
// huge, non-finite or (for counts) fractional values are refused with the flag and its range named.
TEST(PlayerOptions, EveryNumberFlagHasAFiniteRange) {
  struct Case {
    const char* flag;
    const char* range;                         // as the refusal says it
    std::vector<const char*> lowest, highest;  // accepted, as the flag's ends
    std::vector<const char*> outside;          // just below and just above
    // True for counts, which must refuse 2.5 as well.
    bool whole;
    std::vector<const char*> context;  // flags the one tried needs
  };
  // The recording flags are refused without --record, and --record needs a length. This is the
  // longest length allowed, so that --record-from can be tried up to 604799.
  const std::vector<const char*> record = {"--record", "a.mp4", "--seconds", "604800"};
  // 1e9 is accepted for --frames: the value has to be whole, not written in plain digits. The
  // highest --record-from is one second short of its range, since a recording that starts at its
  // end is refused by a separate rule.
  const Case cases[] = {
      {"--frames", "from 1 to 1000000000", {"1"}, {"1000000000", "1e9"}, {"0", "1000000001"}, true, {}},
      {"--seconds", "more than 0 and at most 604800", {"0.001"}, {"604800"}, {"0", "604800.5"}, false, {}},
      {"--autoplay-skill", "from 0 to 1", {"0"}, {"1"}, {"-0.01", "1.01"}, false, {}},
      {"--autoplay-reaction", "from 0 to 5", {"0"}, {"5"}, {"-0.01", "5.01"}, false, {}},
      {"--level", "from 1 to 1000000", {"1"}, {"1000000"}, {"0", "1000001"}, true, {}},
      {"--seed", "from 0 to 4294967295", {"0"}, {"4294967295"}, {"-1", "4294967296"}, true, {}},
      {"--fps", "from 1 to 1000", {"1"}, {"1000"}, {"0", "1001"}, true, {}},
      {"--record-fps", "from 1 to 240", {"1"}, {"240"}, {"0", "241"}, true, record},
      {"--record-from", "from 0 to 604800", {"0"}, {"604799"}, {"-0.5", "604801"}, false, record},
  };
  // 1e400 is too large for a double. nan is neither below the lowest nor above the highest value,
  // so a plain test for being outside the range would let it through.
  const char* const everywhereRefused[] = {"1e300", "-1e300", "1e400", "nan", "inf", "-inf", "ten"};
  // Puts the needed flags first, then the one tried, and hands back the exit code, with stderr
  // left in err so that a failure can show it.
  auto run = [](const Case& c, const char* value, PlayerOptions& o, std::string& err) {
    std::vector<const char*> args = c.context;
    args.push_back(c.flag);
    args.push_back(value);
    testing::internal::CaptureStderr();
    const auto code = Parse(args, o);
    err = testing::internal::GetCapturedStderr();
    return code;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    std::string err;
    for (const auto& ends : {c.lowest, c.highest})
      for (const char* value : ends) {
        PlayerOptions o;
        EXPECT_EQ(run(c, value, o, err), std::nullopt) << value << ": " << err;
      }
    std::vector<const char*> refused(c.outside);
    refused.insert(refused.end(), std::begin(everywhereRefused), std::end(everywhereRefused));
    if (c.whole) refused.push_back("2.5");
    for (const char* value : refused) {
      SCOPED_TRACE(value);
      PlayerOptions o;
      EXPECT_EQ(run(c, value, o, err), 2);
      const std::string line = err.substr(0, err.find('\n'));
      // rfind with position 0 finds the text at the very start or not at all, so this is a
      // starts-with test.
      EXPECT_EQ(line.rfind(std::string(c.flag) + ": must be ", 0), 0u) << line;
      EXPECT_NE(line.find(c.range), std::string::npos) << line;
    }
  }
  // The ends land in the options as the numbers they say.
  PlayerOptions o;
  ASSERT_FALSE(Parse({"--frames", "1e9", "--seed", "4294967295", "--fps", "1000"}, o));
  EXPECT_EQ(o.frames, PlayerOptions::kMaxFrames);
  // 4294967295 doesn't fit a signed 32-bit int, so this would show a seed narrowed on its way.
  EXPECT_EQ(o.seed, UINT32_MAX);
  EXPECT_EQ(o.fps, 1000);
}

TEST(PlayerOptions, HelpShowsTheDefaultsAndVersionTheRelease) {
  PlayerOptions o;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--help"}, o), 0);
  const std::string help = testing::internal::GetCapturedStdout();
  EXPECT_NE(help.find("--autoplay-skill"), std::string::npos);
  EXPECT_NE(help.find("--version"), std::string::npos);
  for (const char* tool : {"redlight simulate", "redlight replay TRACE", "redlight outbox"})
    EXPECT_NE(help.find(tool), std::string::npos) << tool << " is not named in:\n" << help;
  EXPECT_NE(help.find("seed of the random generator (default 1)"), std::string::npos);
  // The default folder depends on the user's environment, so the expected text is computed, not
  // written out.
  const std::string folder = engine::PreferenceStore::DefaultDataDirectory("redlight").string();
  EXPECT_NE(help.find("stored preferences (default " + folder + ")"), std::string::npos) << help;
  testing::internal::CaptureStdout();
  EXPECT_EQ(Parse({"--version"}, o), 0);
  // Compared whole: the name, the version and one line end, with nothing before or after.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "redlight " REDLIGHT_TEST_VERSION "\n");
}

}  // namespace
}  // namespace app
