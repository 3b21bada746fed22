#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double realDelta) {
  realDelta = std::max(0.0, realDelta);
  _realtime += realDelta;
  const double unscaled = std::min(realDelta, static_cast<double>(_maximumDeltaTime));
  _unscaledDeltaTime = static_cast<float>(unscaled);
  _deltaTime = static_cast<float>(unscaled * _timeScale);
  _unscaledTime += unscaled;
  _time += unscaled * _timeScale;
  ++_frameCount;
}

bool Clock::BeginFixedStep() {
  // The tolerance keeps 0.1 s of 60 fps frames from missing its fifth 0.02 s step.
  if (_fixedTime + _fixedDeltaTime > _time + kTolerance) return false;
  _fixedTime += _fixedDeltaTime;
  _inFixedStep = true;
  return true;
}

}  // namespace engine
