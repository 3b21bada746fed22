#pragma once
// The engine's clocks for one world: scaled game time, unscaled time, the fixed physics clock
// and the frame counter. Logic reads them through Time; only the world advances them.
#include <cstdint>

namespace engine {

class Clock {
 public:
  static constexpr float kDefaultFixedDeltaTime = 0.02f;
  static constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
  // Two readings of a clock this close count as the same moment: far below any frame, above the
  // drift of summed frame deltas and the rounding of a float duration (0.1f, 0.15f seconds), so
  // a physics step or a timed wait of N frames' worth ends on that frame, not one later.
  static constexpr double kTolerance = 1e-6;

  // Starts a frame: caps the real delta, scales it and advances every clock.
  void BeginFrame(double realDelta);
  // Advances the fixed clock by one step when it lags game time by a step; true while it does.
  bool BeginFixedStep();
  void EndFixedStep() { _inFixedStep = false; }

  float deltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  float unscaledDeltaTime() const { return _unscaledDeltaTime; }
  double time() const { return _inFixedStep ? _fixedTime : _time; }
  double unscaledTime() const { return _unscaledTime; }
  double realtimeSinceStartup() const { return _realtime; }
  double fixedTime() const { return _fixedTime; }
  int64_t frameCount() const { return _frameCount; }
  float timeScale() const { return _timeScale; }
  float fixedDeltaTime() const { return _fixedDeltaTime; }
  float maximumDeltaTime() const { return _maximumDeltaTime; }
  bool inFixedStep() const { return _inFixedStep; }

  void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
  void SetFixedDeltaTime(float step) { _fixedDeltaTime = step > 0.0001f ? step : 0.0001f; }
  void SetMaximumDeltaTime(float cap) { _maximumDeltaTime = cap > 0.0f ? cap : kDefaultMaximumDeltaTime; }

 private:
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  double _time = 0.0;
  double _unscaledTime = 0.0;
  double _realtime = 0.0;
  double _fixedTime = 0.0;
  int64_t _frameCount = 0;
  float _timeScale = 1.0f;
  float _fixedDeltaTime = kDefaultFixedDeltaTime;
  float _maximumDeltaTime = kDefaultMaximumDeltaTime;
  bool _inFixedStep = false;
};

}  // namespace engine
