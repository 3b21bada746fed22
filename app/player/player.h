#pragma once
// One run of the player: the backend (window or headless), the world, the frame driver and the
// tool modes around it (script, trace, screenshot, stop conditions).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/player/autopilot.h"
#include "app/player/frame_report.h"
#include "app/player/input_touch_output.h"
#include "app/player/player_options.h"
#include "app/player/touch_script.h"
#include "app/player/touch_script_player.h"
#include "app/player/trace_writer.h"
#include "app/player/ui_locator.h"
#include "app/player/video_recorder.h"
#include "engine/backend/backend.h"
#include "engine/backend/frame_driver.h"
#include "engine/core/world.h"
#include "engine/input/input_source.h"

namespace engine {
class DebugOverlay;
class SdlAudioMixer;
class SdlBackend;
class GlRenderer;
}  // namespace engine

namespace app {

class Player {
 public:
  explicit Player(PlayerOptions options);
  ~Player();

  // Opens the backend, the trace and the script, sets the resources root and makes the world.
  // Returns the exit code when the run cannot start (2 for a malformed script, 1 when the
  // assets folder is missing or no window can be opened).
  std::optional<int> Start();
  engine::World& world() { return *_world; }
  engine::Backend& backend() { return *_backend; }
  const PlayerOptions& options() const { return _options; }
  // The folder of the stored preferences (and of the SDK services' outbox).
  const std::filesystem::path& dataDirectory() const { return _dataDirectory; }
  TraceWriter& trace() { return _trace; }
  const TouchScript& script() const { return _script; }

  // The window's debug panel, or null when headless.
  engine::DebugOverlay* debugOverlay() const { return _overlay; }
  // Whether the window draws the world's debug lines (F2); never when headless.
  bool DebugLinesShown() const;
  void ShowDebugLines(bool shown);
  // Raised after every frame (the game's tracing polls here).
  engine::Event<>& afterFrame() { return _driver->AfterFrame; }
  // The game as the autopilot sees it; with --autoplay the autopilot plays through it.
  void SetAutopilotView(std::unique_ptr<AutopilotView> view);
  // Fields the trace's closing "summary" line adds to its frames, game time and hash.
  void SetTraceSummary(std::function<nlohmann::json()> fields) { _summaryFields = std::move(fields); }
  // Ends the run after the current frame.
  void Stop();

  // Runs frames until a stop condition or the window closes, then saves the screenshot and
  // ends the video of a recording. Returns the exit code.
  int Run();

 private:
  // Scripted and autopilot touches, asked for at the start of every frame.
  class TouchFeed : public engine::InputSource {
   public:
    explicit TouchFeed(Player& player) : _player(player) {}
    void Feed(engine::InputSystem& input, int64_t frame, double unscaledTime) override;

   private:
    Player& _player;
  };

  std::optional<int> OpenBackend();
  void OpenInput();
  // Stored-preference writes into the trace.
  void OpenTrace();
  void TraceFrame();
  // A recording: offline sound, the video writer, a frame after every frame.
  std::optional<int> OpenRecording();
  void RecordFrame();
  // Start-up milestones on the steady clock, printed at the first frame (--report-startup).
  void MarkStartup(const char* name);

  PlayerOptions _options;
  std::filesystem::path _dataDirectory;
  TouchScript _script;
  TraceWriter _trace;
  UiLocator _locator;
  InputTouchOutput _touches;
  TouchFeed _feed{*this};
  std::unique_ptr<TouchScriptPlayer> _scriptPlayer;
  std::unique_ptr<AutopilotView> _autopilotView;
  std::unique_ptr<Autopilot> _autopilot;
  std::unique_ptr<engine::Backend> _backend;  // outlives the world it draws
  std::unique_ptr<engine::World> _world;
  std::unique_ptr<engine::FrameDriver> _driver;
  float _tracedTimeScale = -1.0f;
  engine::DebugOverlay* _overlay = nullptr;
  engine::SdlBackend* _sdl = nullptr;             // the window backend, when there is one
  engine::SdlAudioMixer* _recordAudio = nullptr;  // installed as the mixer while recording
  std::unique_ptr<VideoRecorder> _video;
  int64_t _framesRun = 0;  // frames of a recording run so far
  engine::GlRenderer* _renderer = nullptr;
  engine::SubscriptionToken _prefsWritten = 0, _prefsDeleted = 0;
  std::vector<std::pair<const char*, int64_t>> _startupMarks;
  std::unique_ptr<FrameReport> _frameReport;  // --report-frames
  bool _startupReported = false;
  std::function<nlohmann::json()> _summaryFields;
};

}  // namespace app
