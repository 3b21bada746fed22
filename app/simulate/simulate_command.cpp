/*
 * Plays a sweep of races in worker processes, or reads the rows of earlier runs, and prints a
 * summary with an optional plot. In a sweep the flags become a plan, and the pool works through
 * its job indexes. A worker answers with CSV text or a marked error, which the parent parses and
 * hands to OrderedRows to be written and collected in index order. Setup errors and lost races are
 * gathered by the callbacks and reported after the pool returns.
 */
#include "app/simulate/simulate_command.h"

#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <fstream>
#include <map>
#include <ostream>

#include "app/player/asset_root.h"
#include "app/player/player_options.h"
#include "app/simulate/balance_plot.h"
#include "app/simulate/balance_summary.h"
#include "app/simulate/progress_meter.h"
#include "app/simulate/race_row.h"
#include "app/simulate/race_simulation.h"
#include "app/simulate/simulation_plan.h"
#include "app/simulate/worker_pool.h"
#include "engine/core/log.h"

namespace app {
namespace {

// A CSV row begins with its level number, so this first character cannot be mistaken for one.
constexpr char kFailed = '!';  // a worker's answer that carries an error, not a row

int Cores() {
  // sysconf gives -1 when the count is unknown; one worker is used then.
  const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  return cores > 0 ? static_cast<int>(cores) : 1;
}

// The summary, and the picture when asked for.
int Report(const std::vector<RaceRow>& rows, const std::string& plotPath, const std::string& fontPath,
           std::ostream& out, std::ostream& err) {
  const BalanceSummary summary(rows);
  out << summary.Table();
  if (plotPath.empty()) return 0;
  std::string error;
  if (!PlotBalance(summary, fontPath, plotPath, error)) {
    err << "redlight simulate: " << error << "\n";
    return 1;
  }
  out << "plot: " << plotPath << "\n";
  return 0;
}

// Rows in the plan's order, whatever order the workers answer in: each is written once every
// race before it has been answered (or lost), so the file is the same for any --jobs.
class OrderedRows {
 public:
  explicit OrderedRows(std::ostream* file) : _file(file) {}
  // Each index must be added exactly once, with no row for a failed race. A repeated index below
  // _next would stay at the front of the map and hold back everything after it.
  void Add(uint64_t job, std::optional<RaceRow> row) {
    _waiting.emplace(job, row);
    // If the answers come as 2, 0, 1, then 2 waits, 0 is written at once, and 1 releases both
    // itself and 2, leaving _next at 3.
    for (auto it = _waiting.begin(); it != _waiting.end() && it->first == _next; it = _waiting.erase(it)) {
      if (it->second) {
        // Flushed row by row, so a run that is cut short leaves the rows written so far in the
        // file.
        if (_file) *_file << it->second->Csv() << '\n' << std::flush;
        rows.push_back(*it->second);
      }
      ++_next;
    }
  }
  // Counts answers that still wait for an earlier race: with 0, 1 and 5 in, this is 2 + 1 = 3.
  uint64_t done() const { return _next + _waiting.size(); }
  std::vector<RaceRow> rows;

 private:
  std::ostream* _file;
  uint64_t _next = 0;
  std::map<uint64_t, std::optional<RaceRow>> _waiting;
};

}  // namespace

int RunSimulateCommand(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                       bool errIsTerminal) {
  CLI::App cli{"Plays races headless with the autopilot and sums them up per level, skill and reaction."};
  cli.name("redlight simulate");
  std::string levelsText = "1-7", skillText = "1", reactionText = "0", seedText, outPath, plotPath, assetsDir;
  uint32_t races = 100;
  int jobs = Cores();
  std::vector<std::string> summarize;
  cli.add_option("--levels", levelsText, "levels to play: IDs and ranges, like 1-7 or 1,3,5 (default 1-7)");
  auto* racesOption =
      cli.add_option("--races", races, "races per level, skill and reaction: seeds 1 to N (default 100)")
          ->check(CLI::Range(1u, 10'000'000u));
  cli.add_option("--seed-range", seedText, "the seeds to play, A-B, in place of --races (for sharding)")
      ->excludes(racesOption);
  cli.add_option("--skill", skillText, "autopilot skills, comma-separated, each from 0 to 1 (default 1)");
  cli.add_option("--reaction", reactionText,
                 fmt::format("autopilot reactions in seconds, comma-separated, each from 0 to {} (default 0)",
                             PlayerOptions::kMaxReaction));
  cli.add_option("--jobs", jobs, fmt::format("worker processes (default: the cores, {})", Cores()))
      ->check(CLI::Range(1, 1024));
  cli.add_option("--out", outPath, "write one CSV row per race to this file");
  cli.add_option("--plot", plotPath, "draw the win rates and finish times into this PNG");
  cli.add_option("--assets", assetsDir, "resources root")->check(CLI::ExistingDirectory);
  auto* summarizeOption =
      cli.add_option("--summarize", summarize, "sum up these CSV files (of any runs) instead of playing")
          ->check(CLI::ExistingFile);
  summarizeOption->excludes(racesOption)->excludes("--seed-range")->excludes("--out");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports --help through this exception, with exit code 0; every other code becomes
    // 2, the code for a bad flag.
    const int code = cli.exit(e, out, err);
    return code == 0 ? 0 : 2;
  }
  const std::filesystem::path assets = AssetsDir(assetsDir, ConfiguredAssetsDir(), ExecutableDir());
  const std::string fontPath = (assets / "Fonts" / "DejaVuSans.ttf").string();

  if (!summarize.empty()) {
    // Shared by all the files, so the summary covers them together. The first file that cannot be
    // read ends the command before anything is printed to out.
    std::vector<RaceRow> rows;
    for (const std::string& path : summarize) {
      std::string error;
      if (!ReadRaceRows(path, rows, error)) {
        err << "redlight simulate: " << error << "\n";
        return 2;
      }
    }
    return Report(rows, plotPath, fontPath, out, err);
  }

  SimulationPlan plan;
  // Set before the parsing so that a seed range can replace it. Without one, firstSeed stays 1 and
  // --races 100 means seeds 1 to 100.
  plan.lastSeed = races;
  std::string error;
  // The chain stops at the first list that fails, so error describes that one.
  const bool parsed =
      ParseLevelList(levelsText, plan.levels, error) &&
      ParseNumberList(skillText, 0.0, 1.0, plan.skills, error) &&
      ParseNumberList(reactionText, 0.0, PlayerOptions::kMaxReaction, plan.reactions, error) &&
      (seedText.empty() || ParseSeedRange(seedText, plan.firstSeed, plan.lastSeed, error));
  if (!parsed) {
    err << "redlight simulate: " << error << "\n";
    return 2;
  }
  // Comes before the output file is opened, because opening truncates it: a refused plan leaves an
  // existing file as it was. Seven levels with three skills and 10000000 seeds make 210000000
  // races, which is over the limit.
  if (plan.size() > SimulationPlan::kMaxRaces) {
    err << fmt::format("redlight simulate: {} races is more than {}; shard them with --seed-range\n",
                       plan.size(), SimulationPlan::kMaxRaces);
    return 2;
  }
  std::ofstream file;
  if (!outPath.empty()) {
    file.open(outPath, std::ios::binary | std::ios::trunc);
    if (!file) {
      err << "redlight simulate: " << outPath << ": cannot write the file\n";
      return 1;
    }
    file << RaceRow::kHeader << '\n' << std::flush;
  }

  const std::string assetsText = assets.string();
  // The job holds references to plan and assetsText, so both must outlive the pool's run.
  WorkerPool pool(jobs, [&](size_t job) {
    // A worker plays its races quietly; the game's errors still reach stderr.
    engine::Log::SetStderrMinimum(engine::LogType::Error);
    std::string reason;
    const std::optional<RaceRow> row = SimulateRace(plan.Job(job), assetsText, reason);
    return row ? row->Csv() : kFailed + reason;
  });
  OrderedRows ordered(file.is_open() ? &file : nullptr);
  ProgressMeter progress(err, errIsTerminal, plan.size());
  const auto began = std::chrono::steady_clock::now();
  // A steady clock, so a change of the system time cannot disturb the rate or the time left.
  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };
  std::string setupError;
  std::vector<std::string> lost;
  WorkerPool::Callbacks callbacks;
  callbacks.answered = [&](size_t job, std::string_view answer) {
    std::string reason;
    std::optional<RaceRow> row;
    // The empty test must come first, since front() needs a character. An empty answer goes on to
    // Parse, which refuses it for its column count.
    if (!answer.empty() && answer.front() == kFailed) {
      // The game could not be set up for it: every other race would fail the same way.
      if (setupError.empty()) setupError = std::string(answer.substr(1));
    } else if (!(row = RaceRow::Parse(answer, reason))) {
      if (setupError.empty()) setupError = "a worker answered with no row: " + reason;
    }
    // Called for failed races too, or the rows after them would wait for ever. A row has been
    // through its CSV text by now, so the summary uses the same rounded finish times that
    // --summarize would read from the file.
    ordered.Add(job, row);
  };
  // Unlike a setup error, a lost race does not make tick return false; it leaves a gap in the rows
  // and turns the exit code into 1.
  callbacks.lost = [&](size_t job, std::string reason) {
    const RaceJob race = plan.Job(job);
    lost.push_back(fmt::format("level {} seed {} skill {} reaction {}: {}", race.level, race.seed, race.skill,
                               race.reaction, reason));
    ordered.Add(job, std::nullopt);
  };
  callbacks.tick = [&] {
    progress.Update(ordered.done(), elapsed());
    return setupError.empty();
  };
  if (!pool.Run(plan.size(), callbacks, error)) {
    err << "redlight simulate: " << error << "\n";
    return 1;
  }
  const double seconds = elapsed();
  progress.Finish(ordered.done(), seconds);
  if (!setupError.empty()) {
    err << "redlight simulate: " << setupError << "\n";
    return 1;
  }
  int code = Report(ordered.rows, plotPath, fontPath, out, err);
  // More workers than races cannot be busy: 16 jobs for 7 races count as 7. The parsers and the
  // --races range leave at least one race in the plan, so the division by workers below is never
  // by zero.
  const int workers = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(jobs), plan.size()));
  const double rate = seconds > 0 ? static_cast<double>(ordered.rows.size()) / seconds : 0.0;
  out << fmt::format("{} races in {:.1f} s with {} workers: {:.1f} races/s, {:.2f} races/s per worker\n",
                     ordered.rows.size(), seconds, workers, rate, rate / workers);
  if (file.is_open()) {
    file.close();
    // Closing writes out what is still buffered, and a failed stream stays failed, so this one
    // test also catches errors from earlier rows.
    if (!file) {
      err << "redlight simulate: " << outPath << ": writing the rows failed\n";
      code = 1;
    } else {
      out << "rows: " << outPath << "\n";
    }
  }
  for (const std::string& line : lost) err << "redlight simulate: a race was lost: " << line << "\n";
  return lost.empty() ? code : 1;
}

}  // namespace app
