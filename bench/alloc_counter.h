#pragma once
// Counts heap allocations made in the process: every form of the global operator new (plain,
// array, aligned, nothrow) and SQLite's own allocator (its malloc and realloc, through
// sqlite3_config before SQLite starts). Linked into every benchmark.
//
// Read the count right after the measured loop, before filling state.counters: the counters map
// allocates too.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
// False when SQLite had already started before the counter could install itself: then its
// allocations would be missed, and a bench that writes preferences must not report a figure.
bool CountsSqlite();
}  // namespace bench
