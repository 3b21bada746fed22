#pragma once
// Base of every engine object (scene objects and components). Each object has a handle that
// outlives it: a handle of a destroyed object resolves to nothing, which is what Ref<T> uses.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is the null handle

  bool IsNull() const { return generation == 0; }
  bool operator==(const ObjectHandle&) const = default;
};

class Object;

namespace detail {
// Slot table behind handles: a handle is (slot index, generation); freeing a slot bumps its
// generation so old handles stop resolving. Main thread only.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
extern std::vector<ObjectSlot> g_objectSlots;
}  // namespace detail

class Object {
 public:
  Object();
  explicit Object(std::string name);
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectHandle handle() const { return _handle; }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // The live object behind a handle, or null once it has been destroyed.
  static Object* Resolve(ObjectHandle handle) {
    if (handle.index >= detail::g_objectSlots.size()) return nullptr;
    const detail::ObjectSlot& slot = detail::g_objectSlots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  // True while the object behind the handle exists.
  static bool IsAlive(ObjectHandle handle) { return Resolve(handle) != nullptr; }
  // Number of live engine objects (leak checks).
  static size_t LiveCount();

 private:
  ObjectHandle _handle;
  std::string _name;
};

}  // namespace engine
