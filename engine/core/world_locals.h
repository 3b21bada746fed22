#pragma once
// The storage behind WorldLocal (world_local.h): one slot per world-local value, made on first
// use, destroyed in the reverse order of their making. Each world holds one; a process-wide one
// serves while no world is alive.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct WorldLocalSlot {
  virtual ~WorldLocalSlot() = default;
};
}  // namespace detail

class WorldLocals {
 public:
  WorldLocals() = default;
  ~WorldLocals() { Clear(); }
  WorldLocals(const WorldLocals&) = delete;
  WorldLocals& operator=(const WorldLocals&) = delete;

  detail::WorldLocalSlot* Find(size_t id) const { return id < _slots.size() ? _slots[id].get() : nullptr; }
  detail::WorldLocalSlot& Store(size_t id, std::unique_ptr<detail::WorldLocalSlot> slot);
  // Destroys every slot, newest first; a slot made by a destructor meanwhile goes too.
  void Clear();
  size_t size() const { return _order.size(); }

 private:
  std::vector<std::unique_ptr<detail::WorldLocalSlot>> _slots;  // by id
  std::vector<size_t> _order;                                   // ids in the order they were made
};

}  // namespace engine
