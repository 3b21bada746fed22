/*
 * Hands each object a handle on construction and retires it on destruction. Freed slots are
 * reused, last freed first, and the generation tells the old occupant from the new.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {

namespace detail {
std::vector<ObjectSlot> g_objectSlots;
}  // namespace detail

namespace {

struct Registry {
  std::vector<detail::ObjectSlot>& slots = detail::g_objectSlots;
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

ObjectHandle Register(Object* object) {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[index].object = object;
  ++r.live;
  return {index, r.slots[index].generation};
}

void Unregister(ObjectHandle handle) {
  Registry& r = TheRegistry();
  detail::ObjectSlot& slot = r.slots[handle.index];
  slot.object = nullptr;
  // After slot 3 is freed at generation 1, its next object gets (3, 2), so the old (3, 1) no
  // longer resolves. Zero is skipped on wrap-around because it marks the null handle.
  if (++slot.generation == 0) slot.generation = 1;
  r.freeSlots.push_back(handle.index);
  --r.live;
}

}  // namespace

Object::Object() : _handle(Register(this)) {}
Object::Object(std::string name) : _handle(Register(this)), _name(std::move(name)) {}
Object::~Object() { Unregister(_handle); }

size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
