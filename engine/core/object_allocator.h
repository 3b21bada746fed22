#pragma once
// Storage for scene objects and components: size-class free lists in 64 KiB chunks, so objects
// created together sit together (frame hooks walk them in creation order) and creating one after
// warm-up allocates nothing. Main thread only. Under AddressSanitizer it forwards to malloc so
// use-after-free stays detectable.
#include <cstddef>

namespace engine {

class ObjectAllocator {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* pointer, std::size_t size);
};

}  // namespace engine
