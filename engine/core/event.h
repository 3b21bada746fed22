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
    for (size_t i = 0; i < _entries.size(); ++i)
      if (_cold[i].token == token && _entries[i].removedAt == 0) return MarkRemoved(i);
    return RemovePending([&](const Cold& c) { return c.token == token; });
  }
  // Removes the last listener added with the same (object, member) pair.
  template <class T, class R, class... P>
  bool Remove(T* object, R (T::*member)(P...)) {
    const auto key = detail::MemberKey::Of(object, member);
    if (RemovePending([&](const Cold& c) { return c.key == key; })) return true;
    for (size_t i = _entries.size(); i-- > 0;)
      if (_entries[i].removedAt == 0 && _cold[i].key == key) return MarkRemoved(i);
    return false;
  }

  template <class... A>
  void Invoke(A&&... args) {
    const uint64_t serial = ++_serial;
    ++_depth;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
      Hot& e = _entries[i];
      // removedAt - 1 is the serial current at removal (live entries wrap to the maximum):
      // an entry removed before this invocation began is skipped, one removed during it runs.
      if (e.removedAt - 1 < serial) continue;
      if (!e.owner.IsNull() && !Object::IsAlive(e.owner)) {
        if (e.removedAt == 0) MarkRemoved(i);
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
      if (e.removedAt == 0 && (e.owner.IsNull() || Object::IsAlive(e.owner))) ++n;
    for (const auto& p : _pending)
      if (p.first.owner.IsNull() || Object::IsAlive(p.first.owner)) ++n;
    return n;
  }
  void Clear() {
    for (auto& e : _entries) e.removedAt = _serial + 1;
    _pending.clear();
    _dirty = true;
    if (_depth == 0) Settle();
  }

 private:
  // What the invocation loop reads, kept apart from what only removal reads.
  struct Hot {
    Listener fn;
    ObjectHandle owner;
    uint64_t removedAt = 0;  // 0 while subscribed, else 1 + the serial current at removal
  };
  struct Cold {
    SubscriptionToken token = 0;
    detail::MemberKey key;
  };

  SubscriptionToken Push(Listener fn, ObjectHandle owner, detail::MemberKey key) {
    Hot hot{std::move(fn), owner, 0};
    Cold cold{++_nextToken, key};
    // While invoking, the entry vector must not move: new listeners wait in _pending.
    if (_depth > 0) {
      _pending.emplace_back(std::move(hot), cold);
    } else {
      _entries.push_back(std::move(hot));
      _cold.push_back(cold);
    }
    return _nextToken;
  }
  bool MarkRemoved(size_t i) {
    _entries[i].removedAt = _serial + 1;
    _dirty = true;
    if (_depth == 0) Settle();
    return true;
  }
  template <class Pred>
  bool RemovePending(Pred pred) {
    for (auto it = _pending.rbegin(); it != _pending.rend(); ++it)
      if (pred(it->second)) {
        _pending.erase(std::next(it).base());
        return true;
      }
    return false;
  }
  void Settle() {
    if (_dirty) {
      size_t out = 0;
      for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].removedAt != 0) continue;
        if (out != i) {
          _entries[out] = std::move(_entries[i]);
          _cold[out] = _cold[i];
        }
        ++out;
      }
      _entries.resize(out);
      _cold.resize(out);
      _dirty = false;
    }
    if (!_pending.empty()) {
      for (auto& p : _pending) {
        _entries.push_back(std::move(p.first));
        _cold.push_back(p.second);
      }
      _pending.clear();
    }
  }

  std::vector<Hot> _entries;
  std::vector<Cold> _cold;
  std::vector<std::pair<Hot, Cold>> _pending;
  SubscriptionToken _nextToken = 0;
  uint64_t _serial = 0;
  int _depth = 0;
  bool _dirty = false;
};

}  // namespace engine
