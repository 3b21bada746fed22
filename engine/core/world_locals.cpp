#include "engine/core/world_locals.h"

#include "engine/core/world_local.h"

namespace engine {

namespace detail {
size_t NextWorldLocalId() {
  static size_t next = 0;
  return next++;
}

WorldLocals& ProcessLocals() {
  static WorldLocals* locals = new WorldLocals();  // never destroyed: values may be read at exit
  return *locals;
}
}  // namespace detail

detail::WorldLocalSlot& WorldLocals::Store(size_t id, std::unique_ptr<detail::WorldLocalSlot> slot) {
  if (_slots.size() <= id) _slots.resize(id + 1);
  _slots[id] = std::move(slot);
  _order.push_back(id);
  return *_slots[id];
}

void WorldLocals::Clear() {
  while (!_order.empty()) {
    const size_t id = _order.back();
    _order.pop_back();
    // Moved out first: its destructor may read other slots, or make one (cleared next round).
    std::unique_ptr<detail::WorldLocalSlot> slot = std::move(_slots[id]);
    slot.reset();
  }
  _slots.clear();
}

}  // namespace engine
