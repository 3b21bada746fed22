#pragma once
// The player's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace app {

struct PlayerOptions {
  bool headless = false;                // no window, no GL: the null backend
  bool autoplay = false;                // the autopilot plays (implied by autoplaySkill)
  std::optional<double> autoplaySkill;  // chance in [0, 1] that the autopilot stops for the turn
  double autoplayReaction = 0.0;        // real seconds from the warning before red to letting go
  std::string scriptPath;               // timed touches
  std::string tracePath;                // JSON-lines trace
  std::string screenshotPath;           // PNG of the last frame (needs a window)
  int64_t frames = 0;                   // stop after this many frames; 0: no limit
  double seconds = 0.0;                 // stop after this much real (unscaled) time; 0: no limit
  std::optional<uint32_t> seed;         // random seed; kDefaultSeed when not given
  std::string dataDir;                  // stored preferences folder
  std::string assetsDir;                // resources root
  int fps = 0;                          // fixed frame delta of 1/fps; 0: measured (window), 1/60 (headless)
  std::optional<int32_t> level;         // every race plays this level (the campaign is reduced to it)
  std::string scene = "Main";           // the game ("Main") or the widget gallery ("Gallery")
  bool debugLines = false;              // start with the debug lines shown (F2 toggles them)
  std::string marketingSettings;        // the SDK settings asset to load; empty: "MarketingSettings"
  std::string recordPath;               // make a video of the run (offscreen, on the video's clock)
  int recordFps = 30;                   // the video's frame rate
  std::string recordSettings;           // recording settings resource; empty: the recorder's default
  double recordFrom = 0.0;              // seconds of the run played before the video starts
  bool reportStartup = false;           // print the start-up milestones at the first frame
  bool reportFrames = false;            // print the race frames' time percentiles at the end

  // Set by tools (replay, simulate), not by flags.
  std::optional<std::string> scriptText;  // the touch script itself, used instead of scriptPath
  bool memoryStore = false;               // stored preferences in memory: nothing is read or kept
  bool quiet = false;                     // a headless run tells the console nothing
  // Stored before the game starts (over what the store holds), untraced.
  std::vector<std::pair<std::string, std::variant<int32_t, float, std::string>>> startPreferences;
  // A headless run's wall clock reads this instant (100-ns ticks, UTC) plus the run's unscaled
  // time; unset: the system's clock at the start.
  std::optional<int64_t> clockStart;
  int64_t clockOffset = 0;        // with clockStart: local time minus UTC, in seconds
  std::vector<std::string> args;  // the command line after the program's name (the trace records it)

  // The video's size in pixels (the window's).
  static constexpr int kRecordWidth = 540;
  static constexpr int kRecordHeight = 960;

  // A headless run without --frames or --seconds stops after this many (ten minutes of play).
  static constexpr int64_t kHeadlessDefaultFrames = 36000;
  static constexpr uint32_t kDefaultSeed = 1;
  static constexpr double kMaxReaction = 5.0;
  // Upper bounds of --frames (six months of play at 60 fps) and of --seconds and --record-from
  // (a week).
  static constexpr int64_t kMaxFrames = 1'000'000'000;
  static constexpr double kMaxSeconds = 7 * 24 * 3600;

  // The fixed delta frames step by, or 0 for measured deltas.
  double FixedDelta() const;
  bool recording() const { return !recordPath.empty(); }
  // Frames a recording runs: its seconds on its clock.
  int64_t RecordFrames() const;
  // Of those, the first ones played before the video starts (--record-from).
  int64_t SkippedFrames() const;
};

// Parses argv into options. Returns the exit code when the run must not start (0 after
// --help, 2 with a message on stderr for an unknown flag or a bad value), nothing otherwise.
std::optional<int> ParsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options);

}  // namespace app
