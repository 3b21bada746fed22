#pragma once
// A value per live engine object, found in O(1) from its handle without hashing: the table is
// indexed by the handle's slot and remembers the generation it was written for, so an entry
// of a destroyed object reads as absent. Grows with the object slot table, then allocates no
// more. Used for the per-host routine lists and the per-target tween lists.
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
  void Set(ObjectHandle object, T value) {
    if (object.index >= _entries.size()) _entries.resize(object.index + 1, Entry{0, _empty});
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
