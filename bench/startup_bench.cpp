// Time from launch to the first presented frame: the player in an offscreen window (its own
// milestones, printed by --report-startup) beside a bare SDL2 + OpenGL 3.3 window that clears and
// swaps once, both launched the same way from this process, in the same run. Medians of the
// iterations; with the glyph cache made (every run after the first) and without (a first run).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The child's "startup name=ns ..." line as milliseconds after the launch; empty on failure.
std::map<std::string, double> Launch(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int64_t launched = NowNs();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {};
  std::map<std::string, double> marks;
  const size_t line = text.find("startup ");
  if (line == std::string::npos) return {};
  std::istringstream fields(text.substr(line + 8, text.find('\n', line) - line - 8));
  for (std::string field; fields >> field;) {
    const size_t eq = field.find('=');
    if (eq == std::string::npos) continue;
    marks[field.substr(0, eq)] = static_cast<double>(std::stoll(field.substr(eq + 1)) - launched) / 1e6;
  }
  return marks.count("first_frame") ? marks : std::map<std::string, double>{};
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// The baseline child: the least a window costs to show its first frame.
int BareWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window) return 1;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) return 1;
  glClearColor(0.86f, 0.93f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(window);
  std::printf("startup first_frame=%lld\n", static_cast<long long>(NowNs()));
  std::fflush(stdout);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The player's milestones (medians) as counters: reaching main (loading and linking), the window
// and its GL context, the world and its services, the scene, and the first frame itself.
void ReportSplit(benchmark::State& state, std::map<std::string, std::vector<double>>& marks,
                 const char* prefix) {
  const std::string p = prefix;
  const double first = Median(marks["first_frame"]);
  state.counters[p + "first_frame_ms"] = first;
  state.counters[p + "main_ms"] = Median(marks["start"]);
  state.counters[p + "window_ms"] = Median(marks["window"]) - Median(marks["start"]);
  state.counters[p + "world_ms"] = Median(marks["world"]) - Median(marks["window"]);
  state.counters[p + "scene_ms"] = Median(marks["scene"]) - Median(marks["world"]);
  state.counters[p + "frame_ms"] = first - Median(marks["scene"]);
}

// Player and bare window launched alternately, so a busy moment of the machine weighs on both.
// coldCache: the data folder's cache (the fonts' glyph atlases) removed before every launch, as at
// a first run; otherwise made by one untimed launch first. STARTUP_BENCH_BEFORE names another
// build of the player (an older one) to launch in the same rounds, for a same-run before/after.
void FirstFrame(benchmark::State& state, bool coldCache) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "startup_bench_data";
  std::filesystem::remove_all(data);
  const auto playerArgs = [&](const std::string& binary) {
    return std::vector<std::string>{binary,     "--frames",       "1",          "--report-startup",
                                    "--assets", BENCH_ASSETS_DIR, "--data-dir", data.string()};
  };
  const std::vector<std::string> player = playerArgs(REDLIGHT_PLAYER);
  const char* beforeBinary = std::getenv("STARTUP_BENCH_BEFORE");
  const std::vector<std::string> before =
      beforeBinary ? playerArgs(beforeBinary) : std::vector<std::string>{};
  const std::vector<std::string> bare = {std::filesystem::read_symlink("/proc/self/exe").string(),
                                         "--bare-window"};
  if (!coldCache && Launch(player).empty()) {
    state.SkipWithError("the player did not start");
    return;
  }
  std::map<std::string, std::vector<double>> playerMarks, beforeMarks;
  std::vector<double> bareFrames;
  for (auto _ : state) {
    const auto b = Launch(bare);
    if (coldCache) std::filesystem::remove_all(data / "cache");
    const auto p = Launch(player);
    if (coldCache) std::filesystem::remove_all(data / "cache");
    const auto o = before.empty() ? std::map<std::string, double>{{"first_frame", 0.0}} : Launch(before);
    if (b.empty() || p.empty() || o.empty()) {
      state.SkipWithError(b.empty() ? "the bare window did not present a frame" : "a player did not start");
      return;
    }
    bareFrames.push_back(b.at("first_frame"));
    for (const auto& [name, ms] : p) playerMarks[name].push_back(ms);
    if (!before.empty())
      for (const auto& [name, ms] : o) beforeMarks[name].push_back(ms);
    state.SetIterationTime(p.at("first_frame") / 1e3);
  }
  std::filesystem::remove_all(data);
  const double playerFirst = Median(playerMarks["first_frame"]);
  const double bareFirst = Median(bareFrames);
  state.counters["bare_first_frame_ms"] = bareFirst;
  state.counters["ratio_to_bare"] = bareFirst > 0 ? playerFirst / bareFirst : 0.0;
  ReportSplit(state, playerMarks, "player_");
  if (!before.empty()) {
    ReportSplit(state, beforeMarks, "before_");
    state.counters["before_ratio_to_bare"] =
        bareFirst > 0 ? Median(beforeMarks["first_frame"]) / bareFirst : 0.0;
  }
}

void BM_FirstFrame(benchmark::State& state) { FirstFrame(state, false); }
void BM_FirstFrameColdCache(benchmark::State& state) { FirstFrame(state, true); }
BENCHMARK(BM_FirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrameColdCache)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--bare-window") return BareWindow();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
