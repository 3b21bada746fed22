#pragma once
// Waits that run over several frames, hosted by the SDK facade and stepped once per frame from
// its Update: after n frames, after scaled seconds of game time, or once a condition holds.
// A wait added while the host steps is first checked on the next frame. Stopping the host (or
// destroying it) drops every pending wait without running it.
#include <cstdint>
#include <functional>
#include <vector>

namespace Orvane::MarketingSDK::Core {

class SDKRoutineHost {
 public:
  using Callback = std::function<void()>;

  // Runs fn on the frame frames frames after this one (0: on the next step).
  void AfterFrames(int32_t frames, Callback fn);
  // Runs fn on the first step at which seconds of scaled game time have passed since now.
  void AfterSeconds(double seconds, Callback fn);
  // Checks condition on each step from the next one on and runs fn on the first that holds.
  void When(std::function<bool()> condition, Callback fn);

  // Runs the waits that are over, in the order they were added.
  void Step();
  void StopAll();
  size_t PendingCount() const { return _waits.size() + _incoming.size(); }

 private:
  struct Wait {
    int64_t frame = 0;       // run from this frame on
    double time = 0.0;       // run from this game time on
    std::function<bool()> condition;
    Callback fn;
  };
  void Add(Wait wait);

  std::vector<Wait> _waits;
  std::vector<Wait> _incoming;
  bool _stepping = false;
  uint64_t _generation = 0;  // bumped by StopAll, so a step stops at once
};

}  // namespace Orvane::MarketingSDK::Core
