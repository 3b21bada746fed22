#pragma once
// One process-wide pool of lists of T: a list comes back empty (its capacity kept), so a caller
// that needs a scratch list per call allocates nothing once the pool is warm. Main thread only.
#include <vector>

#include "widgets/effects/object_pool.h"

namespace Orvane::UI::Widgets {

template <class T>
class ListPool {
 public:
  static std::vector<T>& Get() { return Pool().Get(); }
  static void Release(std::vector<T>& list) { Pool().Release(list); }
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

}  // namespace Orvane::UI::Widgets
