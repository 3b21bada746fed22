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
  // Makes room for routines running at once on any of the objects that exist now, so starting
  // up to that many allocates nothing but their frames (the frame pool keeps those for reuse).
  void Reserve(size_t routines);
  size_t RunningCount() const { return _running; }

  void AfterPhysicsStep() override;
  void AfterUpdate() override;
  void EndOfFrame() override;
  void OnBehaviourDeactivated(Behaviour& behaviour) override;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  enum class Phase : uint8_t { Physics, Frame, EndOfFrame, Ended };
  // One routine in a resume list, with what it waits for: the per-frame pass reads only these
  // entries, the generations and the frames it resumes.
  struct Entry {
    Routine::Handle handle;
    double wakeAt;       // on its clock; -inf when the wait counts frames only
    int64_t readyFrame;  // first frame the wait may end in
    uint32_t generation;
    uint32_t index : 30;
    uint32_t clock : 1;    // 0: scaled time, 1: unscaled time
    uint32_t special : 1;  // a condition or routine wait: asked once the frame has come
  };
  struct Slot {
    Routine::Handle handle;
    ObjectHandle host;
    uint32_t prevInHost = kNone, nextInHost = kNone;
    bool stopped = false;  // stopped mid-step: freed when the step returns
  };

  uint32_t NewSlot();
  bool Resume(const Entry& entry);
  Phase Schedule(Entry& entry) const;
  bool SpecialReady(const Entry& entry) const;
  void RunPhase(std::vector<Entry>& list, Phase phase);
  std::vector<Entry>& ListOf(Phase phase);
  void Enqueue(Phase phase, const Entry& entry);
  void Link(uint32_t index);
  void Unlink(uint32_t index);
  void Free(uint32_t index);
  void StopSlot(uint32_t index);

  Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _generation;  // per slot; a new one when it ends or is stopped
  std::vector<uint8_t> _inStep;       // per slot: its code is running (maybe deep in a nested start)
  std::vector<uint32_t> _freeSlots;
  std::vector<Entry> _physics, _frame, _endOfFrame;
  ObjectTable<uint32_t> _firstOfHost{kNone};
  size_t _running = 0;
  int _passDepth = 0;  // inside RunPhase: lists keep their layout
};

// Starts routine on host (see RoutineScheduler::Start): StartRoutine(this, DeathSequence()).
RoutineHandle StartRoutine(Behaviour* host, Routine routine);
// Stop and query through the current world's scheduler.
void StopRoutine(RoutineHandle routine);
void StopAllRoutines(const Behaviour* host);
bool IsRoutineRunning(RoutineHandle routine);

}  // namespace engine
