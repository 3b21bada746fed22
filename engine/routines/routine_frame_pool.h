#pragma once
// Storage of routine coroutine frames: free lists per 16-byte size class, fed from slabs, so
// starting and ending routines allocates nothing once the pool is warm and frames of one size
// lie back to back in memory (the per-frame pass walks them in order). Frames above the largest
// class go to the heap. Main thread only.
#include <cstddef>

namespace engine {

class RoutineFramePool {
 public:
  static constexpr size_t kGranule = 16;
  static constexpr size_t kClassCount = 128;  // frames up to 2 KiB are pooled
  static constexpr size_t kSlabBytes = 64 * 1024;
  static constexpr size_t kSlabAlignment = 64;

  static void* Allocate(size_t size);
  // size must be the size given to Allocate.
  static void Free(void* frame, size_t size);
  // Blocks currently kept on the free lists (tests).
  static size_t FreeBlockCount();
};

}  // namespace engine
