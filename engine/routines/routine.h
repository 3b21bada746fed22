#pragma once
// A resumable routine: a C++20 coroutine returning Routine that co_yields wait instructions
// (see wait_instruction.h) or a nested Routine, which runs to its end before the outer one goes
// on. Creating the routine allocates its frame from RoutineFramePool and runs nothing; the code
// runs step by step, either on a host through StartRoutine (routine_scheduler.h) or by hand:
//
//   Routine inner = Blink();
//   while (inner.MoveNext()) co_yield inner.Current();   // a routine driving another one
//
// An exception escaping the routine is logged and ends it. Stepping allocates nothing.
#include <coroutine>
#include <cstddef>
#include <cstdint>

#include "engine/routines/wait_instruction.h"

namespace engine {

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine waits for, decoded at each yield: the wait kinds (same values), a nested
  // routine, or its end. The scheduler's pass reads only this after a resume.
  enum class Await : uint8_t {
    NextFrame,
    Frames,  // more than one
    Seconds,
    SecondsRealtime,
    FixedUpdate,
    EndOfFrame,
    Until,
    While,
    Routine,  // another started routine's end
    Nested,   // child runs first
    Ended,
  };

  struct promise_type {
    // Read by the scheduler after every resume, so they come first in the frame.
    Await kind = Await::NextFrame;
    bool stopped = false;  // stopped during its own step: freed when that step returns
    bool running = false;  // its step is under way while another routine's runs inside it
    uint32_t slot = 0;     // the scheduler's slot of the outermost routine
    // The instruction yielded last, or null for the next frame. It points at the yielded object
    // itself: a co_yield operand lives in the frame until the routine resumes, so nothing is
    // copied per step. The promise stays at 24 bytes so that a small routine's frame fits in
    // one cache line.
    const WaitInstruction* current = nullptr;
    Handle child;  // a nested routine that runs before this one goes on; owned

    ~promise_type() {
      if (child) child.destroy();
    }
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      kind = Await::Ended;
      return {};
    }
    std::suspend_always yield_value(const WaitInstruction& wait) {
      current = &wait;
      kind = wait.kind == WaitKind::Frames && wait.frames <= 1 ? Await::NextFrame
                                                               : static_cast<Await>(wait.kind);
      return {};
    }
    std::suspend_always yield_value(NextFrameWait) {
      current = nullptr;
      kind = Await::NextFrame;
      return {};
    }
    // co_yield nullptr: the next frame.
    std::suspend_always yield_value(std::nullptr_t) { return yield_value(NextFrameWait{}); }
    // Suspends unless the nested routine is empty or has ended (then there is nothing to run).
    struct NestedWait {
      bool empty;
      bool await_ready() const noexcept { return empty; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    NestedWait yield_value(Routine nested) {
      if (nested.IsDone()) return {true};
      child = nested._handle;
      nested._handle = nullptr;
      current = nullptr;
      kind = Await::Nested;
      return {false};
    }
    void return_void() {}
    void unhandled_exception();

    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Runs the routine to its next yield; false once it has ended (then Current() is stale).
  bool MoveNext() { return _handle && !_handle.done() && Advance(_handle); }
  // The instruction yielded last (the innermost nested routine's); valid until the next step.
  const WaitInstruction& Current() const { return CurrentOf(_handle); }
  // True when there is no routine or it has run to its end.
  bool IsDone() const { return !_handle || _handle.done(); }
  explicit operator bool() const { return static_cast<bool>(_handle); }
  // Destroys the frame (the routine's locals) without running it further.
  void Reset();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : _handle(h) {}
  static inline const WaitInstruction kNextFrame{};
  static const WaitInstruction& CurrentOf(Handle h) {
    const WaitInstruction* w = h.promise().current;
    return w ? *w : kNextFrame;
  }

  // Steps the innermost nested routine; a nested routine that ends lets its parent go on at
  // once. True when h yielded, false when it ended.
  static bool Advance(Handle h) {
    promise_type& p = h.promise();
    for (;;) {
      if (p.child) {
        if (Advance(p.child)) {
          p.current = &CurrentOf(p.child);
          return true;
        }
        DestroyChild(p);
      }
      h.resume();
      if (h.done()) return false;
      if (!p.child) return true;
    }
  }
  static void DestroyChild(promise_type& p);

  Handle _handle;
};

static_assert(static_cast<int>(Routine::Await::Routine) == static_cast<int>(WaitKind::Routine),
              "the wait kinds keep their values when decoded");
static_assert(sizeof(Routine::promise_type) <= 24, "a small routine's frame should fit in a cache line");

}  // namespace engine
