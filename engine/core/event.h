#pragma once
// Multicast event. Invoking runs the listeners subscribed when the invocation began, in
// subscription order, even if one removes itself or others meanwhile; a listener added during an
// invocation runs from the next one. A listener with an owner object is skipped (and dropped)
// once the owner is destroyed, so an event never calls into freed memory. One listener's
// exception is logged and does not stop the others. Raising allocates nothing.
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using SubscriptionToken = uint64_t;

namespace detail {
void LogListenerException(const char* what);

// Identity of an (object, member function) pair, for removal by the same pair.
struct MemberKey {
  const void* object = nullptr;
  alignas(8) unsigned char member[16] = {};
  const void* type = nullptr;

  template <class T, class M>
  static MemberKey Of(const T* object, M member) {
    static_assert(sizeof(M) <= sizeof(MemberKey::member));
    static const char typeTag = 0;
    MemberKey key;
    key.object = object;
    std::memcpy(key.member, &member, sizeof(M));
    key.type = &typeTag;
    return key;
  }
  bool operator==(const MemberKey& o) const {
    return object == o.object && type == o.type && std::memcmp(member, o.member, sizeof member) == 0;
  }
};
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a listener; the token removes it.
  SubscriptionToken Add(Listener fn) { return Push(std::move(fn), {}, {}); }
  // Adds a listener that lives as long as owner: skipped and dropped once owner is destroyed.
  SubscriptionToken Add(Listener fn, const Object* owner) {
    return Push(std::move(fn), owner ? owner->handle() : ObjectHandle{}, {});
  }
  // Adds object->member; an engine object is also the listener's owner.
  template <class T, class R, class... P>
  SubscriptionToken Add(T* object, R (T::*member)(P...)) {
    ObjectHandle owner;
    if constexpr (std::is_base_of_v<Object, T>) owner = static_cast<const Object*>(object)->handle();
    return Push([object, member](Args... a) { (object->*member)(a...); }, owner,
                detail::MemberKey::Of(object, member));
  }

  // Removes the listener with this token; false when there is none.
  bool Remove(SubscriptionToken token) {
    for (auto& e : _entries)
      if (e.token == token && !e.removed) return MarkRemoved(e);
    return RemovePending([&](const Entry& e) { return e.token == token; });
  }
  // Removes the last listener added with the same (object, member) pair.
  template <class T, class R, class... P>
  bool Remove(T* object, R (T::*member)(P...)) {
    const auto key = detail::MemberKey::Of(object, member);
    if (RemovePending([&](const Entry& e) { return e.key == key; })) return true;
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
      if (!it->removed && it->key == key) return MarkRemoved(*it);
    return false;
  }

  template <class... A>
  void Invoke(A&&... args) {
    const uint64_t serial = ++_serial;
    ++_depth;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      Entry& e = _entries[i];
      if (e.removed && e.removedSerial < serial) continue;  // gone before this invocation
      if (!e.owner.IsNull() && !Object::IsAlive(e.owner)) {
        if (!e.removed) MarkRemoved(e);
        continue;
      }
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        detail::LogListenerException(ex.what());
      } catch (...) {
        detail::LogListenerException("unknown exception");
      }
    }
    if (--_depth == 0) Settle();
  }
  template <class... A>
  void operator()(A&&... args) {
    Invoke(std::forward<A>(args)...);
  }

  // True when a live listener is subscribed ("when anyone listens").
  bool HasListeners() const { return ListenerCount() > 0; }
  size_t ListenerCount() const {
    size_t n = 0;
    for (const auto& e : _entries)
      if (!e.removed && (e.owner.IsNull() || Object::IsAlive(e.owner))) ++n;
    for (const auto& e : _pending)
      if (e.owner.IsNull() || Object::IsAlive(e.owner)) ++n;
    return n;
  }
  void Clear() {
    for (auto& e : _entries) {
      e.removed = true;
      e.removedSerial = _serial;
    }
    _dirty = true;
    _pending.clear();
    if (_depth == 0) Settle();
  }

 private:
  struct Entry {
    Listener fn;
    ObjectHandle owner;
    detail::MemberKey key;
    SubscriptionToken token = 0;
    bool removed = false;
    uint64_t removedSerial = 0;
  };

  SubscriptionToken Push(Listener fn, ObjectHandle owner, detail::MemberKey key) {
    Entry e{std::move(fn), owner, key, ++_nextToken, false, 0};
    // While invoking, the entry vector must not move: new listeners wait in _pending.
    (_depth > 0 ? _pending : _entries).push_back(std::move(e));
    return _nextToken;
  }
  bool MarkRemoved(Entry& e) {
    e.removed = true;
    e.removedSerial = _serial;
    _dirty = true;
    if (_depth == 0) Settle();
    return true;
  }
  template <class Pred>
  bool RemovePending(Pred pred) {
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it)
      if (pred(*it)) {
        _pending.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  void Settle() {
    if (_dirty) {
      std::erase_if(_entries, [](const Entry& e) { return e.removed; });
      _dirty = false;
    }
    if (!_pending.empty()) {
      for (auto& e : _pending) _entries.push_back(std::move(e));
      _pending.clear();
    }
  }

  std::vector<Entry> _entries;
  std::vector<Entry> _pending;
  SubscriptionToken _nextToken = 0;
  uint64_t _serial = 0;
  int _depth = 0;
  bool _dirty = false;
};

}  // namespace engine
