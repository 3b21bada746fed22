#pragma once
// State that each world keeps for itself: the services behind the engine's static facades
// (Application, PlayerPrefs, Resources, ...) and the libraries' access points (an instance slot,
// a static event). A WorldLocal<T> names one such value; Get() reads the current world's copy,
// value-initialised on its first use there and destroyed with that world, after its objects. With
// no world alive the process keeps a copy of its own. Main thread only.
//
//   Settings& Current() {
//     static WorldLocal<Settings> slot;
//     return slot.Get();
//   }
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/core/world_locals.h"

namespace engine {

namespace detail {
size_t NextWorldLocalId();
WorldLocals& ProcessLocals();

template <class T>
struct WorldLocalValue final : WorldLocalSlot {
  T value{};
};
}  // namespace detail

template <class T>
class WorldLocal {
 public:
  WorldLocal() : _id(detail::NextWorldLocalId()) {}
  WorldLocal(const WorldLocal&) = delete;
  WorldLocal& operator=(const WorldLocal&) = delete;

  // The current world's value (the process's own when no world is alive).
  T& Get() const { return Get(World::Current()); }
  // That world's value; null means the process's own.
  T& Get(World* world) const {
    WorldLocals& locals = world ? world->locals() : detail::ProcessLocals();
    if (detail::WorldLocalSlot* slot = locals.Find(_id))
      return static_cast<detail::WorldLocalValue<T>*>(slot)->value;
    auto made = std::make_unique<detail::WorldLocalValue<T>>();
    return static_cast<detail::WorldLocalValue<T>&>(locals.Store(_id, std::move(made))).value;
  }

 private:
  size_t _id;
};

// A world's replaceable service behind a facade: Default until one is installed.
template <class Interface, class Default>
struct ServiceSlot {
  std::unique_ptr<Interface> service = std::make_unique<Default>();
};

// A static event that each world keeps for itself: a static data member declared as a
// WorldEvent reads like an Event to its callers, but listeners added in one world are never
// called from another, and they go with their world.
template <class... Args>
class WorldEvent {
 public:
  using Listener = typename Event<Args...>::Listener;

  Event<Args...>& event() const { return _slot.Get(); }

  SubscriptionToken Add(Listener fn) { return event().Add(std::move(fn)); }
  SubscriptionToken Add(Listener fn, const Object* owner) { return event().Add(std::move(fn), owner); }
  template <class T, class R, class... P>
  SubscriptionToken Add(T* object, R (T::*member)(P...)) {
    return event().Add(object, member);
  }
  bool Remove(SubscriptionToken token) { return event().Remove(token); }
  template <class T, class R, class... P>
  bool Remove(T* object, R (T::*member)(P...)) {
    return event().Remove(object, member);
  }
  template <class... A>
  void Invoke(A&&... args) {
    event().Invoke(std::forward<A>(args)...);
  }
  template <class... A>
  void operator()(A&&... args) {
    event().Invoke(std::forward<A>(args)...);
  }
  bool HasListeners() const { return event().HasListeners(); }
  size_t ListenerCount() const { return event().ListenerCount(); }
  void Clear() { event().Clear(); }

 private:
  WorldLocal<Event<Args...>> _slot;
};

}  // namespace engine
