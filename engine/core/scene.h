#pragma once
// A set of root scene objects that load and unload together. The world owns two: the active
// scene and the one of objects kept across scene loads.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(std::string name, World& world);
  ~Scene();

  const std::string& name() const { return _name; }
  World& world() const { return *_world; }
  int rootCount() const { return static_cast<int>(_roots.size()); }
  GameObject* GetRoot(int index) const;
  // The first root object with this name, or null.
  GameObject* FindRoot(const std::string& name) const;
  // The first object with this name anywhere in the scene, depth first.
  GameObject* Find(const std::string& name) const;

 private:
  friend class GameObject;
  friend class World;
  std::string _name;
  World* _world;
  std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
