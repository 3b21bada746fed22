#pragma once
// Runs the world's frames against a backend: measured (or fixed) deltas, the application's
// target frame rate, pause and resume while the platform says so (Application::NotifyPause),
// and the stop conditions of tool runs.
#include <cstdint>

#include "engine/core/event.h"

namespace engine {

class Backend;
class World;

struct FrameDriverOptions {
  double fixedDelta = 0.0;  // > 0: every frame advances exactly this much (headless, --fps)
  bool paced = true;        // wait between frames so they follow the target frame rate
  int64_t maxFrames = 0;    // stop after this many frames; 0: no limit
  double maxSeconds = 0.0;  // stop once this much unscaled time has passed; 0: no limit
  // Offline rendering (recording a video): every frame steps exactly fixedDelta, none is ever
  // paced or paused, so the frames come as fast as the machine allows on the video's clock.
  // Frame pacing never applies to it.
  bool offline = false;
};

class FrameDriver {
 public:
  // The pace of a window without a target frame rate whose presents do not wait for a display.
  static constexpr int kDefaultPacedRate = 60;

  FrameDriver(World& world, Backend& backend, FrameDriverOptions options);

  // Raised before each frame steps (scripted input goes in here).
  Event<> BeforeFrame;
  // Raised after each frame has been presented.
  Event<> AfterFrame;

  // Runs frames until a limit is reached, the user quits or Stop() is called. Returns the
  // number of frames run.
  int64_t Run();
  void Stop() { _stopped = true; }
  bool QuitRequested() const { return _quitRequested; }

  // The delta the next frame steps by, given the platform clock now; updates the pacing
  // state. Exposed for tests of the pacing rule.
  double NextDelta(double now);

 private:
  bool LimitReached(int64_t frames) const;
  void Pace();
  void SetPaused(bool paused);

  World& _world;
  Backend& _backend;
  FrameDriverOptions _options;
  double _last = -1.0;  // platform time of the previous frame; < 0 before the first
  bool _paused = false;
  bool _stopped = false;
  bool _quitRequested = false;
};

}  // namespace engine
