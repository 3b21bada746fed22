#include "engine/backend/frame_driver.h"

#include "engine/backend/backend.h"
#include "engine/core/world.h"
#include "engine/services/application.h"

namespace engine {

FrameDriver::FrameDriver(World& world, Backend& backend, FrameDriverOptions options)
    : _world(world), _backend(backend), _options(options) {}

int64_t FrameDriver::Run() {
  int64_t frames = 0;
  while (!_stopped && !LimitReached(frames)) {
    if (!_backend.PollEvents()) {
      _quitRequested = true;
      break;
    }
    if (!_options.offline && _backend.IsPaused()) {
      SetPaused(true);
      _backend.WaitEvents(0.1);
      continue;
    }
    SetPaused(false);
    Pace();
    const double delta = NextDelta(_backend.Now());
    BeforeFrame.Invoke();
    _world.Step(delta);
    _backend.Present();
    ++frames;
    AfterFrame.Invoke();
  }
  return frames;
}

double FrameDriver::NextDelta(double now) {
  const double measured = _last < 0 ? 0.0 : now - _last;
  _last = now;
  if (_options.fixedDelta > 0) return _options.fixedDelta;
  return measured > 0 ? measured : 0.0;
}

bool FrameDriver::LimitReached(int64_t frames) const {
  if (_options.maxFrames > 0 && frames >= _options.maxFrames) return true;
  // The clock sums float deltas: 30 frames of 1/60 s fall short of 0.5 s by a few ulps.
  constexpr double kSlack = 1e-6;
  return _options.maxSeconds > 0 && _world.clock().unscaledTime() + kSlack >= _options.maxSeconds;
}

void FrameDriver::Pace() {
  if (_options.offline || !_options.paced || _last < 0) return;
  // A fixed delta (--fps) sets the pace; otherwise the engine's target frame rate does, and
  // without one the display's refresh, or 60 frames a second where presenting does not wait
  // (an offscreen window would otherwise run thousands of frames a second).
  double period = _options.fixedDelta;
  if (period <= 0) {
    const int rate = Application::Current().targetFrameRate();
    if (rate <= 0 && _backend.PresentWaitsForDisplay()) return;
    period = 1.0 / (rate > 0 ? rate : kDefaultPacedRate);
  }
  // Platform sleeps overshoot by up to a millisecond; aim that much early.
  const double wait = _last + period - _backend.Now();
  if (wait > 0.002) _backend.Sleep(wait - 0.001);
}

void FrameDriver::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  Application::Current().NotifyPause(paused);
  // The time spent paused is not a frame delta.
  if (!paused) _last = -1.0;
}

}  // namespace engine
