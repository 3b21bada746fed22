#pragma once
// Counts heap allocations made through the global operator new (linked into every benchmark).
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
