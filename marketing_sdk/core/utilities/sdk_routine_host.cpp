/*
 * Keeps a list of pending waits and runs those that are due on each step. Add diverts new waits to
 * _incoming while Step is looping, so _waits never reallocates under the reference the loop holds.
 * An empty fn marks a wait as finished or stopped, and such waits are erased after the loop.
 */
#include "marketing_sdk/core/utilities/sdk_routine_host.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Orvane::MarketingSDK::Core {

void SDKRoutineHost::AfterFrames(int32_t frames, Callback fn) {
  // Negative counts are treated as 0. Called on frame 10 with 3, the wait becomes due at frame 13.
  Add({engine::Time::FrameCount() + std::max(frames, 0), -1.0, {}, std::move(fn)});
}

void SDKRoutineHost::AfterSeconds(double seconds, Callback fn) {
  Add({0, engine::Time::GameTime() + seconds, {}, std::move(fn)});
}

void SDKRoutineHost::When(std::function<bool()> condition, Callback fn) {
  Add({engine::Time::FrameCount() + 1, -1.0, std::move(condition), std::move(fn)});
}

void SDKRoutineHost::Add(Wait wait) { (_stepping ? _incoming : _waits).push_back(std::move(wait)); }

void SDKRoutineHost::Step() {
  const int64_t frame = engine::Time::FrameCount();
  const double now = engine::Time::GameTime();
  const uint64_t generation = _generation;
  _stepping = true;
  for (size_t i = 0; i < _waits.size() && generation == _generation; ++i) {
    Wait& w = _waits[i];
    if (!w.fn || frame < w.frame || now < w.time) continue;
    if (w.condition && !w.condition()) continue;
    // Moved out before the call, so a callback that calls StopAll does not destroy itself while
    // running.
    Callback fn = std::move(w.fn);
    w.fn = nullptr;  // done; removed below
    fn();
  }
  _stepping = false;
  std::erase_if(_waits, [](const Wait& w) { return !w.fn; });
  for (auto& w : _incoming) _waits.push_back(std::move(w));
  _incoming.clear();
}

void SDKRoutineHost::StopAll() {
  ++_generation;
  if (_stepping) {
    // Step still refers to an element here, so the waits are only emptied and Step erases them. A
    // wait added later in the same callback survives.
    for (auto& w : _waits) w.fn = nullptr;
  } else {
    _waits.clear();
  }
  _incoming.clear();
}

}  // namespace Orvane::MarketingSDK::Core
