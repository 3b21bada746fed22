// The recording mode end to end: the player renders offscreen on the video's clock and ffmpeg
// makes the file, checked with ffprobe; without ffmpeg a PNG sequence is written instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/player/child_process.h"
#include "app/player/game_session.h"
#include "app/player/player.h"
#include "engine/backend/sdl/png_file.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "tests/app/player/player_run_test.h"
#include "tests/support/source_tree.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Adds a fixed seed and a touch script to the player run, so the same race is recorded each time.
// A test sets the recording options and then calls Record.
class RecordTest : public PlayerRunTest {
 protected:
  RecordTest() : PlayerRunTest("redlight_record") {}
  void SetUp() override {
    PlayerRunTest::SetUp();
    // The last argument 0 keeps a driver already chosen in the environment; otherwise SDL renders
    // without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    options.seed = 1;
    // The second press and release give no coordinates, which means the screen centre. The stream
    // is a temporary, so the file is complete before the player reads it.
    std::ofstream(dir / "touches.txt")
        << "0.5 press 270 300\n1.0 move 300 500\n1.6 release 300 500\n2.2 press\n2.6 release\n";
    options.scriptPath = (dir / "touches.txt").string();
  }
  // Returns the code of Start if the run has to end there, -1 if the game does not load, and
  // otherwise the result of Run. The session and the player are destroyed on return, so the tests
  // look at the output files only after that.
  int Record() {
    Player player(options);
    if (auto code = player.Start()) return *code;
    GameSession game(player);
    if (!game.Load()) return -1;
    return player.Run();
  }
  // The caller has to make sure that ffprobe is installed, because the search result is
  // dereferenced without a check.
  static std::string Probe(const std::vector<std::string>& args) {
    std::string out;
    std::vector<std::string> argv = {*ChildProcess::FindExecutable("ffprobe"), "-v", "error"};
    argv.insert(argv.end(), args.begin(), args.end());
    EXPECT_EQ(ChildProcess::Run(argv, &out), 0);
    return out;
  }
};

TEST_F(RecordTest, ThreeSecondsAtThirtyFpsMakeA540x960VideoWithSound) {
  if (!ChildProcess::FindExecutable("ffmpeg") || !ChildProcess::FindExecutable("ffprobe"))
    GTEST_SKIP() << "ffmpeg is not installed (scripts/install-deps installs it): the video cannot be checked";
  const fs::path video = dir / "clip.mp4";
  options.recordPath = video.string();
  options.recordFps = 30;
  options.seconds = 3;
  ASSERT_EQ(Record(), 0);
  ASSERT_TRUE(fs::exists(video));

  // ffprobe decodes the stream to count its frames and gives the count as a JSON string, hence the
  // stoi below. 3 seconds at 30 fps make 90 frames, give or take one.
  const auto streams = nlohmann::json::parse(
      Probe({"-count_frames", "-show_entries", "stream=codec_type,width,height,nb_read_frames", "-of", "json",
             video.string()}))["streams"];
  int audio = 0;
  for (const auto& stream : streams) {
    if (stream["codec_type"] == "audio") ++audio;
    if (stream["codec_type"] != "video") continue;
    EXPECT_EQ(stream["width"], 540);
    EXPECT_EQ(stream["height"], 960);
    EXPECT_NEAR(std::stoi(stream["nb_read_frames"].get<std::string>()), 90, 1);
  }
  EXPECT_EQ(audio, 1);

  // A frame from the middle shows a picture, not one flat colour.
  const fs::path still = dir / "middle.png";
  ASSERT_EQ(ChildProcess::Run({*ChildProcess::FindExecutable("ffmpeg"), "-v", "error", "-y", "-ss", "1.5",
                               "-i", video.string(), "-frames:v", "1", still.string()}),
            0);
  const engine::RgbaImage frame = engine::ReadPng(still.string());
  ASSERT_EQ(frame.width, 540);
  int lo = 255, hi = 0;
  for (size_t i = 0; i < frame.pixels.size(); i += 4) {
    // The weights add up to 1000, so black gives 0 and white 255; pure red gives 255 * 299 / 1000
    // = 76.
    const int luma = (frame.pixels[i] * 299 + frame.pixels[i + 1] * 587 + frame.pixels[i + 2] * 114) / 1000;
    lo = std::min(lo, luma);
    hi = std::max(hi, luma);
  }
  // A flat picture gives 0, and an image without pixels gives 0 - 255 = -255, so both fail.
  EXPECT_GT(hi - lo, 100);
}

TEST_F(RecordTest, WithoutFfmpegTheFramesBecomeAPngSequenceBesideTheSound) {
  const char* path = std::getenv("PATH");
  // Copied, because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = path ? path : "";
  // The folder does not exist, so a search along PATH finds no ffmpeg even on a machine that has
  // it.
  setenv("PATH", (dir / "no-programs-here").c_str(), 1);
  options.recordPath = (dir / "clip.mp4").string();
  options.recordFps = 10;
  options.seconds = 0.8;
  options.recordFrom = 0.3;  // 3 frames played first, then the 5 of the video
  const fs::path frames = dir / "clip_frames";
  fs::create_directories(frames);
  std::ofstream(frames / "frame_00009.png") << "from an earlier, longer recording";
  const int code = Record();
  // Restored before the assertion, which leaves the test on failure and would otherwise pass the
  // broken PATH on to later tests.
  setenv("PATH", saved.c_str(), 1);
  ASSERT_EQ(code, 0);
  for (int i = 1; i <= 5; ++i) {
    const engine::RgbaImage frame =
        engine::ReadPng((frames / ("frame_0000" + std::to_string(i) + ".png")).string());
    EXPECT_EQ(frame.width, 540) << i;
    EXPECT_EQ(frame.height, 960) << i;
  }
  EXPECT_FALSE(fs::exists(frames / "frame_00006.png"));
  EXPECT_FALSE(fs::exists(frames / "frame_00009.png")) << "no stale frame is left in the sequence";
  // 5 frames at 10 fps last 0.5 s, so the size should be 22050 * 4 + 44 = 88244 bytes, within two
  // stereo samples.
  ASSERT_TRUE(fs::exists(frames / "audio.wav"));
  // Half a second of 44.1 kHz 16-bit stereo after the 44-byte header: the skipped sound is gone.
  EXPECT_NEAR(static_cast<double>(fs::file_size(frames / "audio.wav")), 44.0 + 22050 * 4, 8.0);
  EXPECT_FALSE(fs::exists(dir / "clip.mp4"));
}

TEST(ChildProcessTest, ExitStatusAndOutputComeBack) {
  const auto sh = ChildProcess::FindExecutable("sh");
  ASSERT_TRUE(sh);
  std::string out;
  EXPECT_EQ(ChildProcess::Run({*sh, "-c", "printf 'a b'; exit 3"}, &out), 3);
  EXPECT_EQ(out, "a b");
  // Arguments reach the program as they are: no shell reads them.
  out.clear();
  EXPECT_EQ(ChildProcess::Run({*ChildProcess::FindExecutable("printf"), "%s", "$(echo hi); *"}, &out), 0);
  EXPECT_EQ(out, "$(echo hi); *");
  // A program that cannot be started gives -1, which no real exit status (0 to 255) can be
  // mistaken for.
  EXPECT_EQ(ChildProcess::Run({"/nonexistent/program"}), -1);
  EXPECT_FALSE(ChildProcess::FindExecutable("no-such-program-anywhere"));

  ChildProcess cat;
  std::string error;
  ASSERT_TRUE(cat.Start({*sh, "-c", "cat > /dev/null; exit 4"}, ChildProcess::Stdin::Pipe, error)) << error;
  EXPECT_TRUE(cat.Write("frame", 5));
  // The shell's cat ends only when its input does, so getting 4 back also shows that Wait closes
  // the pipe before it waits.
  EXPECT_EQ(cat.Wait(), 4);
  // Once the child is gone, a write reports false instead of ending this process with a signal.
  EXPECT_FALSE(cat.Write("late", 4));
}

}  // namespace
}  // namespace app
