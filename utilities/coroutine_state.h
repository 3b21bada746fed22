#pragma once
// The handle of one routine started through the routine host: it can be paused, resumed and
// stopped, and tells when the routine has finished. Copies are the same handle (they share one
// state), so a caller keeps a copy as long as it wants to control the routine.
//
// The caller's routine is wrapped in a driver routine started on the host behaviour. Each driver
// step: leave when stopped; while paused wait one frame; else advance the caller's routine once
// and wait on what it yielded; when it has ended, finish. Finishing calls the completion callback
// once. So a stop or a pause takes effect at the driver's next step (after the wait the routine
// yielded last), and a routine that ends inside the start call finishes before OnComplete can be
// attached. The routine dies with its host: then the callback never runs, and Running() reads false.
#include <functional>
#include <memory>

#include "engine/routines/routine.h"

namespace engine {
class Behaviour;
}

namespace Orvane::Utility::GenericUtilities {

class CoroutineState {
 public:
  // Stores the routine and starts it on host (its first step runs inside this call). An empty
  // routine finishes at once.
  CoroutineState(engine::Behaviour& host, engine::Routine routine);

  // True from the start until the routine has ended, was stopped, or died with its host.
  bool Running() const { return _data->running; }
  // While true the caller's routine is not advanced.
  bool Paused() const { return _data->paused; }
  // Set by Stop(); never cleared.
  bool Stopped() const { return _data->stopped; }

  void Pause() { _data->paused = true; }
  void Resume() { _data->paused = false; }
  void Stop() {
    _data->stopped = true;
    _data->running = false;
  }
  // Replaces the completion callback; returns this handle, so calls chain.
  CoroutineState& OnComplete(std::function<void()> onFinishedCallback) {
    _data->onFinished = std::move(onFinishedCallback);
    return *this;
  }

  bool operator==(const CoroutineState& other) const { return _data == other._data; }

 private:
  struct Data {
    engine::Routine coroutine;
    bool running = false;
    bool paused = false;
    bool stopped = false;
    bool driven = false;  // the driver has run its first step
    std::function<void()> onFinished;
  };

  static engine::Routine Driver(std::shared_ptr<Data> data);

  std::shared_ptr<Data> _data;
};

}  // namespace Orvane::Utility::GenericUtilities
