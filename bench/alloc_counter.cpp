/*
 * Replaces the global operator new and delete and wraps SQLite's allocator, so that allocations
 * from both add to one process-wide counter. The replaced operators go through two helpers that
 * count and then call the C allocator, while the SQLite wrappers count and pass the call on to the
 * saved default methods. Only requests for memory are counted, not frees, so the difference of two
 * readings is the number of allocations between them.
 */
#include "bench/alloc_counter.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Initialised at compile time, so allocations made by other static initialisers before main are
// counted too.
std::atomic<uint64_t> g_allocations{0};

// Relaxed order is enough, since only the total matters and no other data is published through it.
void Count() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null, which operator new would take for lack of memory.
  return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  Count();
  // A size of 100 aligned to 64 becomes (100 + 63) / 64 * 64 = 128; a size of 0 stays 0 and is
  // replaced by one whole alignment unit below.
  const auto a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + a - 1) / a * a;
  return std::aligned_alloc(a, rounded ? rounded : a);
}

// SQLite's default allocator, wrapped so each of its allocations is counted.
sqlite3_mem_methods g_sqliteDefault{};

void* SqliteMalloc(int n) {
  Count();
  return g_sqliteDefault.xMalloc(n);
}
void* SqliteRealloc(void* p, int n) {
  // Each call counts once, even if the block grows in place.
  Count();
  return g_sqliteDefault.xRealloc(p, n);
}

bool InstallSqliteCounter() {
  // The default methods must be saved first, because the wrappers forward to them. SQLite refuses
  // this call once it is initialised, and the result is then false.
  if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault) != SQLITE_OK) return false;
  sqlite3_mem_methods counting = g_sqliteDefault;
  counting.xMalloc = SqliteMalloc;
  counting.xRealloc = SqliteRealloc;
  return sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK;
}

// Before main: SQLite reads its allocator once, at its first initialisation.
const bool g_countsSqlite = InstallSqliteCounter();

}  // namespace

namespace bench {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
bool CountsSqlite() { return g_countsSqlite; }
}  // namespace bench

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// Counts once, through the plain form it calls.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  if (void* p = AllocateAligned(size, align)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, align);
}

// Memory from malloc and from aligned_alloc both goes back through free, so every form of delete
// has the same body.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
