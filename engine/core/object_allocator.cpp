/*
 * Serves small blocks from one free list per size class and passes other sizes to malloc. An empty
 * list is refilled by cutting up a new chunk; freed blocks go back on their list, and chunks are
 * kept until the pools are destroyed.
 */
#include "engine/core/object_allocator.h"

#include <cstdlib>
#include <new>
#include <vector>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;

// The link is stored inside the free block itself, so free lists need no extra memory.
struct FreeNode {
  FreeNode* next;
};

struct Pools {
  FreeNode* freeLists[kClasses] = {};
  std::vector<void*> chunks;
  ~Pools() {
    for (void* c : chunks) std::free(c);
  }
};

Pools& ThePools() {
  static Pools pools;
  return pools;
}

void Refill(Pools& pools, std::size_t cls) {
  // Class 2 has 48-byte slots, so a chunk holds 1365 of them and 16 bytes stay unused.
  const std::size_t slot = (cls + 1) * kGranule;
  char* chunk = static_cast<char*>(std::malloc(kChunkBytes));
  if (chunk == nullptr) throw std::bad_alloc();
  pools.chunks.push_back(chunk);
  // Thread the slots so the first allocation gets the lowest address.
  const std::size_t count = kChunkBytes / slot;
  for (std::size_t i = count; i-- > 0;) {
    auto* node = reinterpret_cast<FreeNode*>(chunk + i * slot);
    node->next = pools.freeLists[cls];
    pools.freeLists[cls] = node;
  }
}

}  // namespace

void* ObjectAllocator::Allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kMaxPooled) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
  }
  Pools& pools = ThePools();
  // Rounds up to the granule: sizes 1 to 16 give class 0, 17 gives 1 and 1024 gives 63.
  const std::size_t cls = (size - 1) / kGranule;
  if (pools.freeLists[cls] == nullptr) Refill(pools, cls);
  FreeNode* node = pools.freeLists[cls];
  pools.freeLists[cls] = node->next;
  return node;
}

// The size must be the one given to Allocate(), as it alone decides between pool and malloc and
// picks the list.
void ObjectAllocator::Free(void* pointer, std::size_t size) {
  if (pointer == nullptr) return;
  if (!kPooled || size == 0 || size > kMaxPooled) {
    std::free(pointer);
    return;
  }
  Pools& pools = ThePools();
  const std::size_t cls = (size - 1) / kGranule;
  auto* node = static_cast<FreeNode*>(pointer);
  node->next = pools.freeLists[cls];
  pools.freeLists[cls] = node;
}

}  // namespace engine
