#pragma once
// Weak reference to an engine object: reads as empty once the object has been destroyed.
#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : _handle(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(Object::Resolve(_handle)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectHandle handle() const { return _handle; }
  void Reset() { _handle = {}; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  ObjectHandle _handle;
};

}  // namespace engine
