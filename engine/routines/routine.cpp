/*
 * Logs exceptions that escape a routine, takes frame storage from RoutineFramePool, and clears an
 * owner's handle before destroying its frame.
 */
#include "engine/routines/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/routines/routine_frame_pool.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to learn its type; returning normally afterwards leads to final_suspend, which sets
    // Ended.
    throw;
  } catch (const std::exception& e) {
    Log::Write(LogType::Exception,
               fmt::format("Routine: unhandled exception, the routine ends: {}", e.what()));
  } catch (...) {
    Log::Write(LogType::Exception, "Routine: unhandled exception, the routine ends");
  }
}

void* Routine::promise_type::operator new(size_t size) { return RoutineFramePool::Allocate(size); }

void Routine::promise_type::operator delete(void* frame, size_t size) { RoutineFramePool::Free(frame, size); }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    Reset();
    _handle = o._handle;
    o._handle = nullptr;
  }
  return *this;
}

void Routine::Reset() {
  if (_handle) {
    Handle h = _handle;
    // Cleared first: destructors of the frame's locals may reach this object again and must find
    // it empty.
    _handle = nullptr;
    h.destroy();
  }
}

void Routine::DestroyChild(promise_type& p) {
  Handle done = p.child;
  p.child = nullptr;
  done.destroy();
}

}  // namespace engine
