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
  // A routine in a timed, condition, physics or end-of-frame list: the frame to resume (the
  // innermost nested routine's, while one runs) and its slot. Stale once the slot's generation
  // has moved on.
  struct Entry {
    Routine::Handle handle;
    uint32_t index;
    uint32_t generation;
  };
  // A routine waiting for a condition or for another routine's end.
  struct Waiting {
    Entry entry;
    int64_t readyFrame;  // first frame the wait may end in
  };
  // A routine waiting for a time or a number of frames (its innermost frame). Like the
  // next-frame list's, a stopped routine's entry reads null and the slot knows the entry.
  struct Timed {
    Routine::Handle handle;
    double wakeAt;       // on its clock; -inf when the wait counts frames only
    int64_t readyFrame;  // first frame the wait may end in
    uint32_t slot;
    bool realtime;
  };
  // One list per kind of wait, so next-frame routines are resumed without a test.
  enum class List : uint8_t { NextFrame, Timed, Condition, Physics, EndOfFrame };
  struct Slot {
    Routine::Handle handle;  // the outermost routine; owns the nested ones
    ObjectHandle host;
    uint32_t prevInHost = kNone, nextInHost = kNone;
    uint32_t pos = 0;      // the next-frame or timed entry of its innermost frame, while it waits there
    bool stopped = false;  // stopped mid-step: freed when the step returns
  };

  uint32_t NewSlot();
  bool Stale(const Entry& e) const { return _generation[e.index] != e.generation; }
  // Resumes h, the innermost frame of its routine, then enters and leaves nested routines as
  // they start and end. True when the routine yielded a wait (h is then the frame that made
  // it); false when it ended or was stopped (then its slot is freed).
  bool Step(Routine::Handle& h);
  // The part of Step after a resume.
  bool Settle(Routine::Handle& h);
  void Resume(Routine::Handle h) {
    _stepping = h;
    h.resume();
  }
  bool Drop(uint32_t slot);
  static List ListFor(const Routine::promise_type& p);
  // Makes w the entry of h, which just yielded a condition wait.
  void SetWait(Waiting& w, Routine::Handle h) const;
  void PushTimed(Routine::Handle h);
  // Sets when the timed wait p just yielded (frames or seconds) ends, from the frame and clock
  // times (scaled, real).
  static void SetWake(Timed& w, const Routine::promise_type& p, int64_t frame, const double now[2]);
  void PushEntry(std::vector<Entry>& list, Routine::Handle h);
  // Puts a routine that just yielded in the list its wait asks for.
  void Place(Routine::Handle h);
  void PushNextFrame(Routine::Handle h);
  bool ConditionHolds(Routine::Handle h);
  void RunNextFrame();
  // Close the gap [out, end) a pass left in the next-frame or timed list.
  void CloseNextFrameGap(size_t out, size_t end);
  void CloseTimedGap(size_t out, size_t end);
  void RunTimed();
  void RunConditions();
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
  // The innermost frames of the routines waiting for the next frame. A routine stopped while it
  // waits here leaves a null, skipped and dropped by the next pass; every other entry's slot
  // knows its place (pos), so a stop finds it without a search. Places change only when an
  // earlier entry leaves, so a pass where none leaves writes nothing but the list.
  std::vector<Routine::Handle> _nextFrame;
  std::vector<Entry> _physics, _endOfFrame;
  std::vector<Timed> _timed;
  std::vector<Waiting> _conditions;
  // Next-frame entries from index _fresh on were pushed in frame _freshFrame: not due before
  // the frame after it.
  size_t _fresh = 0;
  int64_t _freshFrame = -1;
  // The frame being resumed (or whose condition is being tested): a stop from inside it waits
  // until that code returns. A routine started from there marks the one it interrupts running.
  Routine::Handle _stepping;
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
