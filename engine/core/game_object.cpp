/*
 * Keeps the tree of scene objects: who owns whom, in what order, and which are active. An object
 * is held by its parent's child list or its scene's root list, and Siblings() picks that list for
 * the methods that move or reorder it. A change of flag or parent ends in
 * UpdateActiveInHierarchy(), which carries the result down the subtree and tells the world about
 * affected behaviours. Lookups return raw pointers that own nothing.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(std::string name, World& world)
    : Object(std::move(name)), _world(&world), _transform(*this) {}

GameObject::~GameObject() {
  // Children go first, then this object's components, last to first.
  _children.clear();
  while (!_components.empty()) _components.pop_back();
}

// Needs a current world, since its pointer is used at once.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return World::Current()->CreateObject(std::move(name), parent);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
  const bool now = _activeSelf && (_parent == nullptr || _parent->_activeInHierarchy);
  // A child's state depends only on its own flag and this one, so an unchanged result ends the
  // walk for the whole subtree.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  // Hooks may add or remove components and children: walk by index.
  for (size_t i = 0; i < _components.size(); ++i)
    if (Behaviour* b = _components[i]->AsBehaviour()) _world->RefreshBehaviour(*b, !now);
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->UpdateActiveInHierarchy();
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return _parent ? _parent->_children : _scene->_roots;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Walking up from the new parent meets this object only if the move would close a loop.
  for (GameObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("GameObject::SetParent(): '{}' cannot become a child of its own descendant", name());
      return;
    }
  // World values must be read before the move, while the old parent still defines them.
  const Vector3 pos = _transform.position();
  const Quaternion rot = _transform.rotation();
  const Vector3 scale = _transform.lossyScale();

  // Siblings() depends on _parent, so the old list has to be fetched before _parent changes.
  auto& from = Siblings();
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<GameObject> self = std::move(*it);
  from.erase(it);
  _parent = parent;
  if (parent) {
    _scene = parent->_scene;
    parent->_children.push_back(std::move(self));
  } else {
    _scene->_roots.push_back(std::move(self));
  }
  if (worldPositionStays) {
    _transform.SetPosition(pos);
    _transform.SetRotation(rot);
    // Local scale is the world scale divided by the parent's: world 6 under parent 2 gives 3. A
    // zero parent axis keeps the world value, avoiding a division by zero.
    const Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3(1.0f);
    _transform.SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                              parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                              parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
  }
  UpdateActiveInHierarchy();
}

GameObject* GameObject::GetChild(int index) const {
  return index >= 0 && index < childCount() ? _children[static_cast<size_t>(index)].get() : nullptr;
}

// Follows one child name per segment: "Arm/Hand" looks for "Arm" here, then "Hand" below it. The
// first match that is not being destroyed is taken without backtracking, so a second "Arm" is not
// tried.
GameObject* GameObject::Find(const std::string& path) const {
  const GameObject* node = this;
  size_t start = 0;
  while (node && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const GameObject* next = nullptr;
    for (const auto& c : node->_children)
      if (c->name() == part && !c->_destroying) {
        next = c.get();
        break;
      }
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(node == this ? nullptr : node);
}

GameObject* GameObject::FindInChildren(const std::string& name, bool includeInactive) {
  // Nothing below an inactive object is active, so the whole branch can be skipped.
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (this->name() == name && !_destroying) return this;
  for (const auto& c : _children)
    if (GameObject* g = c->FindInChildren(name, includeInactive)) return g;
  return nullptr;
}

int GameObject::GetSiblingIndex() const {
  const auto& list = const_cast<GameObject*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = Siblings();
  const int from = GetSiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = std::move(list[static_cast<size_t>(from)]);
  // Erasing first makes "to" the final index: moving A to 2 in A B C D leaves B C D, then gives B
  // C A D.
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // Owner and list entry are set before the world is told, because hooks run from there may
  // already use them.
  c->_gameObject = this;
  _components.push_back(std::move(component));
  _world->OnComponentAdded(*c);
}

}  // namespace engine
