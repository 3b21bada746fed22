#pragma once
// Sending an event to the handlers of an object. Only enabled behaviours on active objects
// handle events. Handlers are collected before any is called, so a handler may add, remove or
// destroy components (a destroyed one is skipped).
#include <array>

#include "engine/core/game_object.h"

namespace engine {

class ExecuteEvents {
 public:
  template <class H>
  static H* AsHandler(Component* c) {
    Behaviour* b = c ? c->AsBehaviour() : nullptr;
    return b && b->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
  }

  template <class H>
  static bool CanHandle(const GameObject& target) {
    for (const auto& c : target.components())
      if (AsHandler<H>(c.get())) return true;
    return false;
  }

  // Calls fn(handler) on every handler H of target; true when one ran.
  template <class H, class F>
  static bool Execute(GameObject* target, F&& fn) {
    if (!target) return false;
    std::array<ObjectHandle, 16> found{};
    size_t n = 0;
    for (const auto& c : target->components())
      if (n < found.size() && AsHandler<H>(c.get())) found[n++] = c->handle();
    for (size_t i = 0; i < n; ++i)
      if (H* h = AsHandler<H>(static_cast<Component*>(Object::Resolve(found[i])))) fn(*h);
    return n > 0;
  }

  // The nearest object from target upwards that has a handler H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* target) {
    for (GameObject* g = target; g; g = g->parent())
      if (CanHandle<H>(*g)) return g;
    return nullptr;
  }

  // Execute on the nearest handler up the hierarchy; returns the object that handled it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* target, F&& fn) {
    GameObject* handler = GetEventHandler<H>(target);
    Execute<H>(handler, std::forward<F>(fn));
    return handler;
  }
};

}  // namespace engine
