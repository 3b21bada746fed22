#include "app/player/player_options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/player/product.h"
#include "engine/core/log.h"
#include "engine/data/preference_store.h"
#include "engine/data/resources.h"

namespace app {
namespace {

// Bounds said the way a person reads them ("from 1 to 1000"), never a type's whole range. Every
// number has both bounds: a finite but huge value (--seconds 1e300) makes as endless a run as inf.
// A whole-number flag refuses fractions here, so its refusal names the range too.
CLI::Validator Bounded(double min, double max, bool minIncluded, bool whole, const std::string& words) {
  return CLI::Validator(
      [=](std::string& input) -> std::string {
        const std::string shown = engine::ShortName(input);  // a flag's value may be any length
        double value = 0.0;
        if (!CLI::detail::lexical_cast(input, value))
          return fmt::format("must be a number {}, not \"{}\"", words, shown);
        // Every comparison with NaN is false, and "inf" is above no bound: a run limited by
        // either would never stop.
        if (!std::isfinite(value)) return fmt::format("must be a finite number {}, not {}", words, shown);
        const bool low = minIncluded ? value < min : value <= min;
        if (low || value > max) return fmt::format("must be {}, not {}", words, shown);
        if (whole) {
          if (value != std::floor(value))
            return fmt::format("must be a whole number {}, not {}", words, shown);
          input = fmt::format("{:.0f}", value);  // "1e3" is 1000 to the integer conversion too
        }
        return {};
      },
      words);
}
CLI::Validator FromTo(double min, double max) {
  return Bounded(min, max, true, false, fmt::format("from {} to {}", min, max));
}
CLI::Validator MoreThanUpTo(double min, double max) {
  return Bounded(min, max, false, false, fmt::format("more than {} and at most {}", min, max));
}
// Given to transform(), not check(): it hands the integer conversion the number it read.
CLI::Validator WholeFromTo(double min, double max) {
  return Bounded(min, max, true, true, fmt::format("from {} to {}", min, max));
}

}  // namespace

double PlayerOptions::FixedDelta() const {
  if (recording()) return 1.0 / recordFps;
  if (fps > 0) return 1.0 / fps;
  return headless ? 1.0 / 60.0 : 0.0;
}

int64_t PlayerOptions::RecordFrames() const { return std::llround(seconds * recordFps); }
int64_t PlayerOptions::SkippedFrames() const { return std::llround(recordFrom * recordFps); }

std::optional<int> ParsePlayerOptions(int argc, const char* const* argv, PlayerOptions& options) {
  CLI::App cli{"Red Light: hold to run on green, stop on red."};
  cli.name("redlight");
  cli.set_version_flag("--version", std::string("redlight ") + REDLIGHT_VERSION);
  // The tools are subcommands (the first argument), parsed apart from these flags.
  cli.footer(
      "Tools: redlight simulate … (the balancing simulator), redlight replay TRACE (re-run a trace), "
      "redlight outbox (the SDK services' outbox); each with --help.");
  auto* headless = cli.add_flag("--headless", options.headless, "run without a window or GL");
  cli.add_flag("--autoplay", options.autoplay, "let the autopilot play, race after race");
  cli.add_option("--autoplay-skill", options.autoplaySkill,
                 "autopilot with this chance (0..1) of stopping in time for the turn")
      ->check(FromTo(0.0, 1.0));
  cli.add_option("--autoplay-reaction", options.autoplayReaction,
                 "autopilot that lets go this many seconds after the warning before red (default 0)")
      ->check(FromTo(0.0, PlayerOptions::kMaxReaction));
  cli.add_option("--level", options.level, "play this level race after race (an ID of the level table)")
      ->transform(WholeFromTo(1, 1000000));
  auto* script =
      cli.add_option("--script", options.scriptPath, "timed touches, one per line")->check(CLI::ExistingFile);
  cli.add_option("--trace", options.tracePath, "write every event as a JSON line to this file");
  cli.add_option("--frames", options.frames,
                 fmt::format("stop after this many frames (headless default {})",
                             PlayerOptions::kHeadlessDefaultFrames))
      ->transform(WholeFromTo(1, PlayerOptions::kMaxFrames));
  cli.add_option("--seconds", options.seconds, "stop after this many real seconds")
      ->check(MoreThanUpTo(0, PlayerOptions::kMaxSeconds));
  cli.add_option("--screenshot", options.screenshotPath, "save the last frame as PNG")->excludes(headless);
  cli.add_option("--seed", options.seed,
                 fmt::format("seed of the random generator (default {})", PlayerOptions::kDefaultSeed))
      ->transform(WholeFromTo(0, UINT32_MAX));
  cli.add_option("--data-dir", options.dataDir,
                 fmt::format("folder of the stored preferences (default {})",
                             engine::PreferenceStore::DefaultDataDirectory(product::kDataFolder).string()));
  cli.add_option("--assets", options.assetsDir, "resources root")->check(CLI::ExistingDirectory);
  auto* fps = cli.add_option("--fps", options.fps, "step a fixed 1/N s per frame (headless default 60)")
                  ->transform(WholeFromTo(1, 1000));
  auto* record = cli.add_option(
      "--record", options.recordPath,
      "make a video of the run (FILE.mp4; PNG frames when ffmpeg is missing); needs --seconds");
  cli.add_option("--record-fps", options.recordFps, "frame rate of the video")
      ->transform(WholeFromTo(1, 240))
      ->needs(record);
  cli.add_option("--record-settings", options.recordSettings, "recording settings resource for --record")
      ->needs(record);
  cli.add_option("--record-from", options.recordFrom, "start the video this many seconds into the run")
      ->check(FromTo(0, PlayerOptions::kMaxSeconds))
      ->needs(record);
  // A recording runs on the video's clock, offscreen, for a set length of time.
  record->excludes(headless)->excludes(fps)->excludes("--frames");
  cli.add_option("--scene", options.scene,
                 "the scene to run: Main (the game) or Gallery (the widget gallery)")
      ->check(CLI::IsMember({"Main", "Gallery"}));
  cli.add_flag("--report-startup", options.reportStartup,
               "print when the window, the world, the scene and the first frame were ready (steady-clock "
               "nanoseconds, for bench/startup_bench)")
      ->excludes(headless);
  cli.add_flag("--report-frames", options.reportFrames,
               "print the race frames' interval, own work (ms, p50/p95/p99) and draw calls at the end")
      ->excludes(headless);
  cli.add_flag("--debug-lines", options.debugLines, "start with the debug lines shown (F2 toggles them)")
      ->excludes(headless);
  cli.add_option("--marketing-settings", options.marketingSettings,
                 "the SDK settings asset to run on (MarketingSettingsProduction: the production platforms)")
      ->check(
          [](const std::string& name) {
            return engine::Resources::IsValidName(name) ? std::string() : "not a resource name: " + name;
          },
          "NAME");
  // Two sources of touches would fight over touch 0.
  script->excludes("--autoplay")->excludes("--autoplay-skill")->excludes("--autoplay-reaction");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (options.autoplaySkill || options.autoplayReaction > 0) options.autoplay = true;
  options.args.assign(argv + std::min(argc, 1), argv + argc);
  if (options.recording() && options.seconds <= 0) {
    std::fprintf(stderr, "redlight: --record needs --seconds S (the length of the run)\n");
    return 2;
  }
  if (options.recording() && options.SkippedFrames() >= options.RecordFrames()) {
    std::fprintf(stderr, "redlight: --record-from %g leaves nothing of a %g s run to record\n",
                 options.recordFrom, options.seconds);
    return 2;
  }
  // Headless runs are as fast as the CPU: without a limit they would never end.
  if (options.headless && options.frames == 0 && options.seconds == 0)
    options.frames = PlayerOptions::kHeadlessDefaultFrames;
  return std::nullopt;
}

}  // namespace app
