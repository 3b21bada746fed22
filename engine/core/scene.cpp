/*
 * Looks up objects by walking the scene's root list in order, and returns null when nothing
 * matches.
 */
#include "engine/core/scene.h"

#include "engine/core/game_object.h"

namespace engine {

Scene::Scene(std::string name, World& world) : _name(std::move(name)), _world(&world) {}
// Defined here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

GameObject* Scene::GetRoot(int index) const {
  return index >= 0 && index < rootCount() ? _roots[static_cast<size_t>(index)].get() : nullptr;
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& r : _roots)
    if (r->name() == name && !r->IsDestroying()) return r.get();
  return nullptr;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& r : _roots)
    if (GameObject* g = r->FindInChildren(name)) return g;
  return nullptr;
}

}  // namespace engine
