#pragma once
// Counts the draw calls the GL backend issues, frame by frame, for the debug panel (one GL
// context per process: the count is process-wide).
#include <cstdint>

namespace engine {

class GlDrawCalls {
 public:
  static void Count() { ++_current; }
  // Ends a frame: what it drew becomes LastFrame().
  static void EndFrame() {
    _last = _current;
    _current = 0;
  }
  static int64_t LastFrame() { return _last; }

 private:
  static inline int64_t _current = 0;
  static inline int64_t _last = 0;
};

}  // namespace engine
