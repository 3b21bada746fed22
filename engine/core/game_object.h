#pragma once
// A scene object: name, active flag, layer, one transform, ordered components and children.
// Create objects through World::CreateObject (or GameObject::Create for the current world).
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_allocator.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;
class World;

class GameObject : public Object {
 public:
  ~GameObject() override;
  static void* operator new(std::size_t size) { return ObjectAllocator::Allocate(size); }
  static void operator delete(void* p, std::size_t size) { ObjectAllocator::Free(p, size); }

  // Creates an object in the current world, under parent or at the root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);

  World& world() const { return *_world; }
  Scene* scene() const { return _scene; }
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer & 31; }
  bool IsDestroying() const { return _destroying; }

  GameObject* parent() const { return _parent; }
  // Moves the object under parent (null: scene root), last among its new siblings. With
  // worldPositionStays the world pose is kept, else the local one. A parent inside the object's
  // own subtree is refused (logged).
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  GameObject* GetChild(int index) const;
  GameObject* Find(const std::string& path) const;
  // The first object of this name in the subtree (this one included), depth first.
  GameObject* FindInChildren(const std::string& name, bool includeInactive = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);

  // Adds a component; outside a build scope its Awake and OnEnable run before this returns.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() {
    for (GameObject* g = this; g; g = g->_parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

 private:
  friend class World;
  friend class Scene;
  GameObject(std::string name, World& world);

  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();
  std::vector<std::unique_ptr<GameObject>>& Siblings();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !_activeInHierarchy) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  World* _world;
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyRequested = false;
  bool _destroying = false;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine
