/*
 * Carries one run of the game from checked options to an exit code. Start validates the inputs,
 * picks the null or SDL backend, builds the world and hooks the per-frame work onto the frame
 * driver, which it makes near its end; Run and afterFrame therefore need a Start that returned
 * nothing. During a frame the input feed steps the script and the autopilot, and afterwards the
 * driver's handlers write the timings, the trace and the video. Run then closes those outputs and
 * turns their failures into the exit code.
 */
#include "app/player/player.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/player/asset_root.h"
#include "app/player/figure_parts.h"
#include "app/player/product.h"
#include "app/player/run_clock.h"
#include "app/player/run_record.h"
#include "app/player/runner_numbers.h"
#include "engine/backend/null/null_backend.h"
#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/backend/sdl/sdl_audio_mixer.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/time.h"
#include "engine/core/world_services.h"
#include "engine/data/player_prefs.h"
#include "engine/data/resources.h"
#include "engine/input/input_system.h"
#include "engine/services/application.h"
#include "engine/services/wall_clock.h"

namespace app {

Player::Player(PlayerOptions options) : _options(std::move(options)) {}

// Teardown runs from user to used. The input system and the preference events hold pointers back
// to this object, so they are unhooked first; the driver refers to the world and the backend, and
// the world was attached to the backend, so they go in that order. The world is null when Start
// gave up early, hence the check.
Player::~Player() {
  if (_world) {
    if (auto* input = _world->GetSystem<engine::InputSystem>()) input->RemoveSource(&_feed);
  }
  engine::PlayerPrefs::Written().Remove(_prefsWritten);
  engine::PlayerPrefs::AllDeleted().Remove(_prefsDeleted);
  _driver.reset();
  _world.reset();
  if (_recordAudio) engine::AudioMixer::Reset();
  _backend.reset();
}

// Everything that can be refused cheaply (script, trace file, assets, named settings) is checked
// before OpenBackend, so a bad request ends without a window opening.
std::optional<int> Player::Start() {
  MarkStartup("start");
  if (_options.scriptText || !_options.scriptPath.empty()) {
    std::string error;
    const bool loaded = _options.scriptText
                            ? TouchScript::Parse(*_options.scriptText, "the recorded script", _script, error)
                            : TouchScript::Load(_options.scriptPath, _script, error);
    if (!loaded) {
      std::fprintf(stderr, "redlight: %s\n", error.c_str());
      return 2;
    }
  }
  if (!_options.tracePath.empty() && !_trace.Open(_options.tracePath)) return 1;
  const std::filesystem::path assets = AssetsDir(_options.assetsDir, ConfiguredAssetsDir(), ExecutableDir());
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec)) {
    std::fprintf(stderr, "redlight: no assets folder at %s (give one with --assets DIR)\n", assets.c_str());
    return 1;
  }
  // A settings asset asked for by name must be there: running on the defaults instead would make
  // a run (or a video) the user did not ask for and report success.
  const std::pair<const char*, const std::string*> namedSettings[] = {
      {"--marketing-settings", &_options.marketingSettings}, {"--record-settings", &_options.recordSettings}};
  for (const auto& [flag, name] : namedSettings) {
    // The root is passed in explicitly because the world that receives resourcesRoot has not been
    // made yet.
    if (name->empty() || engine::Resources::ResolveIn(assets, *name)) continue;
    std::fprintf(stderr, "redlight: %s: no settings asset named %s in %s\n", flag,
                 engine::ShortName(*name).c_str(), assets.c_str());
    return 2;
  }
  // Must be set before OpenBackend, which puts the window's cache folder under it.
  _dataDirectory = _options.dataDir.empty()
                       ? engine::PreferenceStore::DefaultDataDirectory(product::kDataFolder)
                       : std::filesystem::path(_options.dataDir);
  if (auto code = OpenBackend()) return code;
  MarkStartup("window");
  engine::WorldServices services;
  services.application = std::make_unique<engine::DesktopApplication>(product::kName);
  services.preferences = _options.memoryStore ? engine::PreferenceStore::OpenInMemory()
                                              : engine::PreferenceStore::OpenInFolder(_dataDirectory);
  // Not a structured binding: the lambda below uses the key, which clang before 16 refuses.
  for (const auto& preference : _options.startPreferences) {
    const std::string& key = preference.first;
    const auto& value = preference.second;
    engine::PreferenceStore& store = *services.preferences;
    // One branch is compiled for each type the variant can hold. A type added to the variant
    // without a branch here would be dropped without an error.
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) store.SetInt(key, v);
          if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
          if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
        },
        value);
  }
  // clockOffset counts only together with clockStart; without a given start, both the instant and
  // the local offset come from the system.
  const int64_t clockTicks = _options.clockStart.value_or(engine::SystemWallClock().UtcNow().Ticks());
  const int64_t clockOffset = _options.clockStart ? _options.clockOffset : RunClock::SystemLocalOffset();
  // A headless run outpaces real time: its dates follow the game it plays (replayable).
  if (_options.headless) services.wallClock = std::make_unique<RunClock>(clockTicks, clockOffset);
  // This refers to the store itself and not to the unique_ptr, so moving services into the world
  // does not change where it points.
  const engine::PreferenceStore& store = *services.preferences;
  services.resourcesRoot = assets;
  services.randomSeed = _options.seed.value_or(PlayerOptions::kDefaultSeed);
  _world = std::make_unique<engine::World>(std::move(services));
  MarkStartup("world");
  // The run's description is written before OpenTrace subscribes to preference writes, so it
  // precedes every preference line in the trace.
  if (_trace.isOpen()) _trace.Run(DescribeRun(_options, _script, clockTicks, clockOffset, store));
  OpenTrace();
  _backend->Attach(*_world);
  OpenInput();
  if (_options.recording()) {
    if (auto code = OpenRecording()) return code;
  }

  engine::FrameDriverOptions driver;
  driver.fixedDelta = _options.FixedDelta();
  driver.paced = !_options.headless;
  driver.maxFrames = _options.frames;
  driver.maxSeconds = _options.seconds;
  if (_options.recording()) {
    // Exactly the video's frames, each one step of its clock, never paced.
    driver.offline = true;
    driver.paced = false;
    driver.maxFrames = _options.RecordFrames();
    driver.maxSeconds = 0;
  }
  _driver = std::make_unique<engine::FrameDriver>(*_world, *_backend, driver);
  if (_options.reportFrames) {
    // First in, so the trace and the video are not part of a frame's own work.
    _frameReport = std::make_unique<FrameReport>();
    _driver->BeforeFrame.Add([this] { _frameReport->BeginFrame(FrameReport::Read(_backend->Now())); });
    _driver->AfterFrame.Add([this] {
      // The screen is read when the frame ends, and a run without an autopilot view counts no
      // frame as a race frame.
      const bool race = _autopilotView && _autopilotView->screen() == AutopilotView::Screen::Race;
      _frameReport->EndFrame(FrameReport::Read(_backend->Now()), race, engine::GlDrawCalls::LastFrame());
    });
  }
  _driver->AfterFrame.Add([this] { TraceFrame(); });
  if (_video) _driver->AfterFrame.Add([this] { RecordFrame(); });
  if (_options.reportStartup) {
    _driver->AfterFrame.Add([this] {
      // The handler stays subscribed for the whole run, so this flag limits the report to one
      // line.
      if (_startupReported) return;
      _startupReported = true;
      MarkStartup("first_frame");
      std::string line = "startup";
      for (const auto& [name, ns] : _startupMarks) line += fmt::format(" {}={}", name, ns);
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
  }
  return std::nullopt;
}

// Does nothing before Start has made the driver.
void Player::Stop() {
  if (_driver) _driver->Stop();
}

void Player::MarkStartup(const char* name) {
  if (!_options.reportStartup) return;
  // The marks are absolute clock readings, so a duration is a difference: start=5000000 and
  // window=9000000 mean 4 ms. Only the name's pointer is stored, so pass string literals.
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  _startupMarks.emplace_back(name, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

bool Player::DebugLinesShown() const { return _renderer && _renderer->debugLinesVisible; }

void Player::ShowDebugLines(bool shown) {
  if (_renderer) _renderer->debugLinesVisible = shown;
}

// A headless run leaves _sdl, _renderer and _overlay null, which is why the debug-line methods and
// RecordFrame test them.
std::optional<int> Player::OpenBackend() {
  if (_options.headless) {
    _backend = std::make_unique<engine::NullBackend>();
    return std::nullopt;
  }
  engine::SdlBackendOptions window;
  window.title = product::kWindowTitle;
  window.keepLastFrame = !_options.screenshotPath.empty();
  // A fixed frame delta paces the frames itself; vsync would fight it.
  window.vsync = _options.fps == 0;
  // A run that keeps nothing (a replay) makes its glyphs anew rather than write beside a store.
  if (!_options.memoryStore) window.cacheDirectory = _dataDirectory / "cache";
  // These settings must follow the general ones, because they override them: --record excludes
  // --fps, so fps is 0 and vsync would otherwise be on. They must also precede Create, which needs
  // the driver choice; the final 0 of setenv keeps an SDL_VIDEODRIVER the user has already set.
  if (_options.recording()) {
    // Offscreen, silent, every frame read back; without a display SDL's offscreen driver serves.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window.width = PlayerOptions::kRecordWidth;
    window.height = PlayerOptions::kRecordHeight;
    window.hidden = true;
    window.vsync = false;
    window.audio = false;
    window.keepLastFrame = true;
  }
  auto sdl = engine::SdlBackend::Create(window);
  if (!sdl) {
    std::fprintf(stderr, "redlight: no window could be opened (try --headless)\n");
    return 1;
  }
  sdl->renderer().scene().SetMeshPartsHook(FigureParts{});
  sdl->renderer().ui().SetSceneLabelsHook(RunnerNumbers{});
  // The raw pointers are taken while sdl still owns the backend, since the move into _backend
  // empties it. They do not own anything and are valid as long as _backend is.
  _overlay = &sdl->debugOverlay();
  _sdl = sdl.get();
  _renderer = &sdl->renderer();
  _renderer->debugLinesVisible = _options.debugLines;
  _backend = std::move(sdl);
  return std::nullopt;
}

void Player::OpenTrace() {
  if (!_trace.isOpen()) return;
  // Clearing all preferences is traced as the key "*" with null, while deleting one arrives
  // through Written and shows null under its own key. The tokens are kept so the destructor can
  // unsubscribe.
  _prefsDeleted = engine::PlayerPrefs::AllDeleted().Add([this] { _trace.Pref("*", nullptr); });
  _prefsWritten =
      engine::PlayerPrefs::Written().Add([this](std::string_view key, const engine::Value& value) {
        _trace.Pref(key, std::visit(
                             [](const auto& v) -> nlohmann::json {
                               if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) {
                                 return nullptr;  // a delete
                               } else {
                                 return v;
                               }
                             },
                             value));
      });
}

void Player::OpenInput() {
  auto* input = _world->GetSystem<engine::InputSystem>();
  _touches.SetInput(input);
  // The feed is added even without a script, because an autopilot may arrive later through
  // SetAutopilotView; Feed checks both pointers on each call.
  if (input) input->AddSource(&_feed);
  if (!_script.steps().empty())
    _scriptPlayer = std::make_unique<TouchScriptPlayer>(_script, _locator, _touches);
}

void Player::SetAutopilotView(std::unique_ptr<AutopilotView> view) {
  _autopilotView = std::move(view);
  // A null view, or a run without autoplay, ends with no autopilot, and Run warns if one was asked
  // for. Without a given skill the chance of stopping in time is 1.0.
  _autopilot.reset();
  if (_options.autoplay && _autopilotView)
    _autopilot = std::make_unique<Autopilot>(*_autopilotView, _touches, _options.autoplaySkill.value_or(1.0),
                                             _options.autoplayReaction);
}

void Player::TouchFeed::Feed(engine::InputSystem&, int64_t, double unscaledTime) {
  // Both are stepped on unscaled time, so the timing of touches does not stretch or stall with the
  // game's time scale.
  if (_player._scriptPlayer) _player._scriptPlayer->Step(unscaledTime);
  if (_player._autopilot) _player._autopilot->Step(unscaledTime);
}

std::optional<int> Player::OpenRecording() {
  auto audio = engine::SdlAudioMixer::OpenOffline();
  // The pointer is kept before Install takes ownership, because RecordFrame and Run still need the
  // recorded sound.
  _recordAudio = audio.get();
  engine::AudioMixer::Install(std::move(audio));
  // The recorder is told how many frames it will really get: 10 s at 30 fps, starting from 2 s, is
  // 300 - 60 = 240.
  _video = std::make_unique<VideoRecorder>(_options.recordPath, _options.recordFps,
                                           _options.RecordFrames() - _options.SkippedFrames(),
                                           PlayerOptions::kRecordWidth, PlayerOptions::kRecordHeight);
  if (!_video->Open()) return 1;
  return std::nullopt;
}

void Player::RecordFrame() {
  // The frames before --record-from play unrecorded; their sound is dropped with them.
  if (++_framesRun <= _options.SkippedFrames()) {
    // With 60 frames to skip, frames 1 to 60 return here, the sound is cleared once on frame 60,
    // and frame 61 is the first in the video.
    if (_framesRun == _options.SkippedFrames()) _recordAudio->ClearRecorded();
    return;
  }
  // A frame that cannot be added ends the run early; Run then finds too few frames in the video
  // and returns 1.
  if (!_sdl || !_video->AddFrame(_sdl->lastFrame())) _driver->Stop();
}

int Player::Run() {
  // Whatever the caller sets up between Start and Run falls before this mark.
  MarkStartup("scene");
  if (_options.autoplay && !_autopilot) engine::Log::Warning("Player: --autoplay has no game to play here");
  _driver->Run();
  if (_frameReport) {
    std::printf("%s\n", _frameReport->Line().c_str());
    std::fflush(stdout);
  }
  // Closing the window (or any stop) keeps what was stored this frame.
  engine::PlayerPrefs::Save();
  // One more pass after the loop catches a time scale changed since the last frame's check, ahead
  // of the summary line.
  TraceFrame();
  if (_trace.isOpen()) {
    nlohmann::json fields = {{"frames", engine::Time::FrameCount()}, {"game_time", engine::Time::GameTime()}};
    // update overwrites equal keys, so a game field named frames or game_time replaces the value
    // set here.
    if (_summaryFields) fields.update(_summaryFields());
    _trace.Summary(std::move(fields));
  }
  int code = 0;
  if (!_options.screenshotPath.empty() && !_backend->SaveScreenshot(_options.screenshotPath)) code = 1;
  // Finishing without an error is not enough: a run of 300 frames with 60 skipped that stops after
  // frame 200 holds 140 of 240 frames and fails. Later steps still run after a failure, so one bad
  // output does not cost the others.
  if (_video && (!_video->Finish(_recordAudio) ||
                 _video->frames() < _options.RecordFrames() - _options.SkippedFrames()))
    code = 1;
  if (!_trace.Flush()) {
    // A run asked for a trace it did not get: that is a failed run, never a silent one.
    std::fprintf(stderr, "redlight: %s\n", _trace.error().c_str());
    code = 1;
  }
  return code;
}

void Player::TraceFrame() {
  if (!_trace.isOpen()) return;
  // The time scale has many writers and no event; the trace notes each change once.
  const float scale = engine::Time::TimeScale();
  // The stored value starts at -1, so a normal scale is noted on the first frame. Scales of 1, 1,
  // 0, 0, 1 over five frames give notes on frames 1, 3 and 5; a change undone within one frame is
  // not seen.
  if (scale != _tracedTimeScale) {
    _tracedTimeScale = scale;
    _trace.TimeScale(scale);
  }
  // Flushing on each frame keeps the file close to the game's state. The result is ignored here
  // because Run checks a last Flush.
  _trace.Flush();
}

}  // namespace app
