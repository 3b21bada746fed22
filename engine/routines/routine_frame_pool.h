#pragma once
// Storage of routine coroutine frames: free lists per 64-byte size class, so starting and
// ending routines allocates nothing once the pool is warm. Frames above the largest class go
// to the heap. Main thread only.
#include <cstddef>

namespace engine {

class RoutineFramePool {
 public:
  static constexpr size_t kGranule = 64;
  static constexpr size_t kClassCount = 32;  // frames up to 2 KiB are pooled

  static void* Allocate(size_t size);
  // size must be the size given to Allocate.
  static void Free(void* frame, size_t size);
  // Blocks currently kept on the free lists (tests).
  static size_t FreeBlockCount();
};

}  // namespace engine
