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
  // A routine in a resume list: the frame to resume (the innermost nested routine's, while one
  // runs) and its slot. Stale once the slot's generation has moved on.
  struct Entry {
    Routine::Handle handle;
    uint32_t index;
    uint32_t generation;
  };
  // A routine waiting for a time, a number of frames or a condition.
  struct Waiting {
    Entry entry;
    double wakeAt;       // on its clock; -inf when the wait counts frames only
    int64_t readyFrame;  // first frame the wait may end in
    bool realtime;
  };
  // One list per kind of wait, so next-frame routines are resumed without a test.
  enum class List : uint8_t { NextFrame, Timed, Condition, Physics, EndOfFrame };
  struct Slot {
    Routine::Handle handle;  // the outermost routine; owns the nested ones
    ObjectHandle host;
    uint32_t prevInHost = kNone, nextInHost = kNone;
    bool stopped = false;  // stopped mid-step: freed when the step returns
  };

  uint32_t NewSlot();
  bool Stale(const Entry& e) const { return _generation[e.index] != e.generation; }
  // Resumes the entry's frame, entering and leaving nested routines as they start and end;
  // false when the routine ended or was stopped (then its slot is freed).
  bool Step(Entry& e);
  static List ListFor(const Routine::promise_type& p);
  Waiting MakeWaiting(const Entry& e, const Routine::promise_type& p) const;
  // Puts a routine that just yielded in the list its wait asks for.
  void Place(const Entry& e);
  void PushNextFrame(const Entry& e);
  bool ConditionHolds(const Entry& e);
  void RunNextFrame();
  void RunWaiting(std::vector<Waiting>& list, List kind);
  void RunSameFrame(std::vector<Entry>& list, List kind);
  void DropStale();
  void Link(uint32_t index);
  void Unlink(uint32_t index);
  void Free(uint32_t index);
  void StopSlot(uint32_t index);

  Clock& _clock;
  std::vector<Slot> _slots;
  std::vector<uint32_t> _generation;  // per slot; a new one when it ends or is stopped
  std::vector<uint32_t> _freeSlots;
  std::vector<Entry> _nextFrame, _physics, _endOfFrame;
  std::vector<Waiting> _timed, _conditions;
  // Next-frame entries from index _fresh on were pushed in frame _freshFrame: not due before
  // the frame after it.
  size_t _fresh = 0;
  int64_t _freshFrame = -1;
  ObjectTable<uint32_t> _firstOfHost{kNone};
  size_t _running = 0;
  int _passDepth = 0;  // inside a pass: lists keep their layout
};

// Starts routine on host (see RoutineScheduler::Start): StartRoutine(this, DeathSequence()).
RoutineHandle StartRoutine(Behaviour* host, Routine routine);
// Stop and query through the current world's scheduler.
void StopRoutine(RoutineHandle routine);
void StopAllRoutines(const Behaviour* host);
bool IsRoutineRunning(RoutineHandle routine);

}  // namespace engine
