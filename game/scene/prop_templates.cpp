/*
 * Builds scenery from JSON as a tree of game objects. The registered "Prop" builder starts
 * BuildNode at depth 0, which creates the object, places it locally, gives it an optional
 * primitive with its material, recurses into the children and adds the animations last. One node
 * budget is handed by reference through the whole recursion, so it limits the entire tree and not
 * a single branch.
 */
#include "game/scene/prop_templates.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/scene/renderer.h"
#include "game/animation/auto_animation_reader.h"

namespace Game {
namespace {

using engine::GameObject;
using engine::JsonReader;

constexpr int kMaxDepth = 16;
constexpr int kMaxNodes = 256;
constexpr size_t kMaxName = 128;

constexpr std::pair<const char*, engine::PrimitiveType> kShapes[] = {
    {"Box", engine::PrimitiveType::Box},         {"Sphere", engine::PrimitiveType::Sphere},
    {"Capsule", engine::PrimitiveType::Capsule}, {"Cylinder", engine::PrimitiveType::Cylinder},
    {"Plane", engine::PrimitiveType::Plane},     {"Quad", engine::PrimitiveType::Quad}};

void AddShape(GameObject& object, const JsonReader& node) {
  engine::PrimitiveType shape{};
  // Without a shape the function ends here, so the node stays a plain group and its material is
  // not read.
  if (!node.ReadEnum("shape", shape, kShapes)) return;
  auto* renderer = object.AddComponent<engine::Renderer>();
  renderer->SetPrimitive(shape);
  node.Read("castShadows", renderer->castShadows);
  const JsonReader m = node.Field("material").Object();
  // An unnamed material takes the name of its object.
  std::string shader = "Standard", name = object.name();
  engine::Color color = engine::Colors::white;
  m.Read("shader", shader, kMaxName);
  m.Read("name", name, kMaxName);
  m.Read("color", color, engine::JsonRange::kUnit);
  auto material = std::make_shared<engine::Material>(shader, name);
  material->SetColor(color);
  renderer->SetSharedMaterial(std::move(material));
}

GameObject* BuildNode(const JsonReader& node, GameObject* parent, int depth, int& budget) {
  std::string name = "Prop";
  node.Read("name", name, kMaxName);
  GameObject* object = GameObject::Create(name, parent);
  engine::Vector3 position{0.0f}, rotation{0.0f}, scale{1.0f};
  node.Read("position", position, engine::JsonRange::kWorldPlace);
  node.Read("rotation", rotation, engine::JsonRange::kDegrees);
  node.Read("scale", scale, engine::JsonRange::kWorldSize);
  object->transform().SetLocalPosition(position);
  object->transform().SetLocalEulerAngles(rotation);
  object->transform().SetLocalScale(scale);
  AddShape(*object, node);
  const JsonReader children = node.Field("children");
  // The root has depth 0. A node at depth 15 is the sixteenth level, and 15 + 1 >= 16 refuses its
  // children.
  if (!children.IsMissing() && depth + 1 >= kMaxDepth) {
    children.Error("nests deeper than the levels allowed; left out");
  } else {
    for (const JsonReader& child : children.Elements(kMaxNodes)) {
      // Once the budget is below zero it stays there, so each enclosing loop also stops at its
      // next child.
      if (--budget < 0) {
        child.Error("more nodes than a prop may have; the rest is left out");
        break;
      }
      BuildNode(child.Object(), object, depth + 1, budget);
    }
  }
  // After the children, so an animation's path may name them.
  AddAutoAnimations(*object, node);
  return object;
}

}  // namespace

void RegisterPropTemplates() {
  engine::Templates::RegisterBuilder("Prop", [](const nlohmann::json& data, GameObject* parent) {
    // The root is built without passing the budget check, so it is taken off here: 255 are left
    // for its descendants.
    int budget = kMaxNodes - 1;
    return BuildNode(JsonReader(data), parent, 0, budget);
  });
}

}  // namespace Game
