#pragma once
// Runs routines on host behaviours at the frame's resume points (see world.h):
//   physics-step waits  after each physics step's hooks (AfterPhysicsStep)
//   frame, seconds, condition and routine waits  after Update (AfterUpdate)
//   end-of-frame waits  after rendering and the GUI pass (EndOfFrame)
// Starting runs the first step at once, inside the call. A routine dies with its host's object
// (deactivated or destroyed); its locals are destroyed then. Disabling the host behaviour alone
// does not stop it. Within a resume point, routines run in the order they last yielded.
// Nothing allocates per step; slots, lists and coroutine frames are reused.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world_system.h"
#include "engine/routines/object_table.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_handle.h"

namespace engine {

class Clock;
class World;

class RoutineScheduler : public WorldSystem {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() override;

  // Starts routine on host and runs its first step now. A null or inactive host, or an empty
  // routine, logs an error and starts nothing (null handle). A routine that ends within its
  // first step returns a handle that already reads as not running.
  RoutineHandle Start(Behaviour& host, Routine routine);
  // Stops one routine; its frame is destroyed now (or right after its current step, when it
  // stops itself). Stale and null handles are ignored.
  void Stop(RoutineHandle routine);
  // Stops every routine hosted by host.
  void StopAll(const Behaviour& host);
  bool IsRunning(RoutineHandle routine) const;
  size_t RunningCount() const { return _running; }

  void AfterPhysicsStep() override;
  void AfterUpdate() override;
  void EndOfFrame() override;
  void OnBehaviourDeactivated(Behaviour& behaviour) override;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  enum class Phase : uint8_t { Physics, Frame, EndOfFrame, Ended };
  struct Slot {
    Routine::Handle handle;
    double wakeAt = 0.0;     // on the clock the wait counts (seconds waits)
    int64_t readyFrame = 0;  // first frame the wait may end in
    ObjectHandle host;
    uint32_t generation = 1;
    uint32_t prevInHost = kNone, nextInHost = kNone;
    WaitKind kind = WaitKind::NextFrame;
    bool running = false;  // inside its step: stopping waits until the step returns
    bool stopped = false;
  };
  struct Entry {
    uint32_t index, generation;
  };

  uint32_t NewSlot();
  Phase Resume(uint32_t index);
  Phase Schedule(Slot& slot);
  bool IsReady(const Slot& slot) const;
  void RunPhase(std::vector<Entry>& list, Phase phase);
  std::vector<Entry>& ListOf(Phase phase);
  void Link(uint32_t index);
  void Unlink(uint32_t index);
  void Free(uint32_t index);
  void StopSlot(uint32_t index);

  Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _freeSlots;
  std::vector<Entry> _physics, _frame, _endOfFrame;
  ObjectTable<uint32_t> _firstOfHost{kNone};
  size_t _running = 0;
};

// Starts routine on host (see RoutineScheduler::Start): StartRoutine(this, DeathSequence()).
RoutineHandle StartRoutine(Behaviour* host, Routine routine);
// Stop and query through the current world's scheduler.
void StopRoutine(RoutineHandle routine);
void StopAllRoutines(const Behaviour* host);
bool IsRoutineRunning(RoutineHandle routine);

}  // namespace engine
