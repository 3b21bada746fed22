#pragma once
// A value per live engine object, found in O(1) from its handle without hashing: the table is
// indexed by the handle's slot and remembers the generation it was written for, so an entry
// of a destroyed object reads as absent. Grows with the object slot table, then allocates no
// more. Used for the per-host routine lists and the per-target tween lists.
#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class T>
class ObjectTable {
 public:
  explicit ObjectTable(T empty) : _empty(empty) {}

  // The value stored for the object, or the empty value.
  T Get(ObjectHandle object) const {
    if (object.index >= _entries.size()) return _empty;
    const Entry& e = _entries[object.index];
    return e.generation == object.generation ? e.value : _empty;
  }
  // Makes room for the objects of the first count slots.
  void Reserve(size_t count) {
    if (count > _entries.size()) _entries.resize(count, Entry{0, _empty});
  }
  void Set(ObjectHandle object, T value) {
    // Grown to cover every slot at once, so a later object of a higher slot finds room.
    if (object.index >= _entries.size())
      _entries.resize(std::max<size_t>(object.index + 1, detail::g_objectSlots.size()), Entry{0, _empty});
    _entries[object.index] = {object.generation, value};
  }

 private:
  struct Entry {
    uint32_t generation;
    T value;
  };
  std::vector<Entry> _entries;
  T _empty;
};

}  // namespace engine
