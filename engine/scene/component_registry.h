#pragma once
// The live components of one kind, in the order they were enabled. Components add themselves in
// OnEnable and remove themselves in OnDisable. Removal while iterating leaves a hole that is
// compacted after the pass, so a callback may disable or destroy any of them; one added during a
// pass is visited from the next one. Nothing allocates once the storage has grown.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class ComponentRegistry {
 public:
  void Add(T* item) { _items.push_back(item); }
  void Remove(T* item) {
    for (auto& p : _items)
      if (p == item) p = nullptr;
    _holes = true;
    if (_depth == 0) Compact();
  }
  template <class F>
  void ForEach(F&& fn) {
    ++_depth;
    const size_t count = _items.size();
    for (size_t i = 0; i < count; ++i)
      if (T* item = _items[i]) fn(*item);
    if (--_depth == 0) Compact();
  }
  // The first live item that satisfies pred, or null.
  template <class P>
  T* Find(P&& pred) const {
    for (T* item : _items)
      if (item && pred(*item)) return item;
    return nullptr;
  }
  T* Last() const {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
      if (*it) return *it;
    return nullptr;
  }
  T* First() const {
    return Find([](const T&) { return true; });
  }
  size_t Count() const {
    return static_cast<size_t>(std::count_if(_items.begin(), _items.end(), [](T* p) { return p; }));
  }

 private:
  void Compact() {
    if (!_holes) return;
    std::erase(_items, nullptr);
    _holes = false;
  }

  std::vector<T*> _items;
  int _depth = 0;
  bool _holes = false;
};

}  // namespace engine
