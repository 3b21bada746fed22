#pragma once
// Names one started routine. Stays safe to use after the routine ended: it then reads as not
// running (the slot's generation moved on).
#include <cstdint>

namespace engine {

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no routine

  bool IsNull() const { return generation == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
