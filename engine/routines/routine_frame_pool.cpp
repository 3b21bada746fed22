#include "engine/routines/routine_frame_pool.h"

#include <array>
#include <new>

namespace engine {
namespace {

struct FreeBlock {
  FreeBlock* next;
};

std::array<FreeBlock*, RoutineFramePool::kClassCount> g_freeLists{};
size_t g_freeBlocks = 0;

size_t ClassOf(size_t size) { return (size + RoutineFramePool::kGranule - 1) / RoutineFramePool::kGranule - 1; }

}  // namespace

void* RoutineFramePool::Allocate(size_t size) {
  const size_t c = ClassOf(size);
  if (c >= kClassCount) return ::operator new(size);
  if (FreeBlock* block = g_freeLists[c]) {
    g_freeLists[c] = block->next;
    --g_freeBlocks;
    return block;
  }
  return ::operator new((c + 1) * kGranule);
}

void RoutineFramePool::Free(void* frame, size_t size) {
  if (frame == nullptr) return;
  const size_t c = ClassOf(size);
  if (c >= kClassCount) {
    ::operator delete(frame);
    return;
  }
  // Blocks are kept for the life of the process: the pool's high-water mark of live frames.
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = g_freeLists[c];
  g_freeLists[c] = block;
  ++g_freeBlocks;
}

size_t RoutineFramePool::FreeBlockCount() { return g_freeBlocks; }

}  // namespace engine
