#pragma once
// A pool of reusable objects, so work that needs scratch objects every frame (mesh effects)
// allocates nothing once warm. The pool owns every object it made; Get hands out a free one (or
// makes one), Release takes it back. Releasing the object that is already on top of the free
// stack is refused with an error: pushing it again would hand one object out twice.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"

namespace Orvane::UI::Widgets {

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Objects ever made; handed out now; waiting in the pool.
  int countAll() const { return static_cast<int>(_all.size()); }
  int countActive() const { return countAll() - countInactive(); }
  int countInactive() const { return static_cast<int>(m_Stack.size()); }

  T& Get() {
    T* element = nullptr;
    if (m_Stack.empty()) {
      _all.push_back(std::make_unique<T>());
      element = _all.back().get();
    } else {
      element = m_Stack.back();
      m_Stack.pop_back();
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return *element;
  }

  void Release(T& element) {
    if (!m_Stack.empty() && m_Stack.back() == &element) {
      engine::Log::Error("Internal error. Trying to destroy object that is already released to pool.");
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(element);
    m_Stack.push_back(&element);
  }

 private:
  std::vector<T*> m_Stack;
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  std::vector<std::unique_ptr<T>> _all;
};

}  // namespace Orvane::UI::Widgets
