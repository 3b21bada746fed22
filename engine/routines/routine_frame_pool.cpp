#include "engine/routines/routine_frame_pool.h"

#include <array>
#include <new>

namespace engine {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

// Where a class carves its next fresh block from.
struct Cursor {
  char* next = nullptr;
  char* end = nullptr;
};

std::array<FreeBlock*, RoutineFramePool::kClassCount> g_freeLists{};
std::array<Cursor, RoutineFramePool::kClassCount> g_cursors{};
size_t g_freeBlocks = 0;
// Slabs are kept for the life of the process, chained through their first granule.
void* g_lastSlab = nullptr;

size_t ClassOf(size_t size) {
  return (size + RoutineFramePool::kGranule - 1) / RoutineFramePool::kGranule - 1;
}

void* Carve(size_t c) {
  const size_t bytes = (c + 1) * RoutineFramePool::kGranule;
  Cursor& cur = g_cursors[c];
  if (static_cast<size_t>(cur.end - cur.next) < bytes) {
    // Aligned to a cache line, so a frame of 64 bytes or less never straddles two.
    char* slab = static_cast<char*>(
        ::operator new (RoutineFramePool::kSlabBytes, std::align_val_t{RoutineFramePool::kSlabAlignment}));
    *reinterpret_cast<void**>(slab) = g_lastSlab;
    g_lastSlab = slab;
    cur.next = slab + RoutineFramePool::kSlabAlignment;
    cur.end = slab + RoutineFramePool::kSlabBytes;
  }
  void* block = cur.next;
  cur.next += bytes;
  return block;
}

}  // namespace

void* RoutineFramePool::Allocate(size_t size) {
  const size_t c = ClassOf(size);
  if (c >= kClassCount) return ::operator new(size);
  if (FreeBlock* block = g_freeLists[c]) {
    g_freeLists[c] = block->next;
    --g_freeBlocks;
    return block;
  }
  return Carve(c);
}

void RoutineFramePool::Free(void* frame, size_t size) {
  if (frame == nullptr) return;
  const size_t c = ClassOf(size);
  if (c >= kClassCount) {
    ::operator delete(frame);
    return;
  }
  // The pool's high-water mark of live frames stays allocated.
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = g_freeLists[c];
  g_freeLists[c] = block;
  ++g_freeBlocks;
}

size_t RoutineFramePool::FreeBlockCount() { return g_freeBlocks; }

}  // namespace engine
