#pragma once
// A part attached to a scene object. Plain components hold data; behaviours add lifecycle hooks.
#include "engine/core/object.h"
#include "engine/core/object_allocator.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  static void* operator new(std::size_t size) { return ObjectAllocator::Allocate(size); }
  static void operator delete(void* p, std::size_t size) { ObjectAllocator::Free(p, size); }

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;
  // Defined in game_object.h: include it wherever this is called, or a release build can miss
  // the instantiation at link time.
  template <class T>
  T* GetComponent() const;

  virtual Behaviour* AsBehaviour() { return nullptr; }
  bool IsDestroying() const { return _destroying; }
  bool IsAttached() const { return _gameObject != nullptr; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;
  bool _destroyRequested = false;
  bool _destroying = false;
};

}  // namespace engine
