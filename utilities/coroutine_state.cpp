#include "utilities/coroutine_state.h"

#include "engine/core/behaviour.h"
#include "engine/routines/routine_scheduler.h"

namespace Orvane::Utility::GenericUtilities {

CoroutineState::CoroutineState(engine::Behaviour& host, engine::Routine routine)
    : _data(std::make_shared<Data>()) {
  _data->coroutine = std::move(routine);
  _data->running = true;
  engine::StartRoutine(&host, Driver(_data));
  // A host that cannot run routines (inactive, being destroyed) never entered the driver.
  if (!_data->driven) {
    _data->running = false;
    _data->coroutine.Reset();
  }
}

engine::Routine CoroutineState::Driver(std::shared_ptr<Data> data) {
  // Runs when the driver ends, and also when the engine drops it with its host: the caller's
  // routine goes with it, and the state no longer reads as running.
  struct Ended {
    Data& d;
    ~Ended() {
      d.running = false;
      d.coroutine.Reset();
    }
  } ended{*data};
  data->driven = true;
  while (data->running) {
    if (data->paused) {
      co_yield nullptr;
      continue;
    }
    if (data->coroutine.MoveNext()) {
      co_yield data->coroutine.Current();
      continue;
    }
    data->running = false;
  }
  // Called once: the state cannot start again.
  if (auto onFinished = std::move(data->onFinished)) onFinished();
}

}  // namespace Orvane::Utility::GenericUtilities
