/*
 * Turns a JSON resource into game objects. Instantiate settles the world, refuses a resource that
 * is already being built, loads the document and hands it to Build, which finds the builder named
 * in the data and runs it inside a build scope. Builders may call Instantiate again, so the chain
 * of resource names grows and shrinks with the nesting.
 */
#include "engine/data/templates.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"
#include "engine/data/json_document.h"
#include "engine/data/resources.h"

namespace engine {
namespace {

struct TemplateState {
  std::unordered_map<std::string, TemplateBuilder> builders;
  std::vector<std::string> building;  // resource names being instantiated, outermost first
};

TemplateState& State() {
  static WorldLocal<TemplateState> slot;
  return slot.Get();
}

// How many objects sit under parent (or at the active scene's root); new ones are appended.
int ChildCount(World& world, GameObject* parent) {
  return parent ? parent->childCount() : world.activeScene().rootCount();
}

// Destroys what a failed build left under parent, before any of it woke up.
void DestroyLeftovers(World& world, GameObject* parent, int before) {
  // Goes from the last child down so that removing one does not shift the indices still to visit:
  // with before 2 and 5 children it removes 4, 3 and 2 and leaves 0 and 1.
  for (int i = ChildCount(world, parent) - 1; i >= before; --i)
    world.DestroyImmediate(parent ? parent->GetChild(i) : world.activeScene().GetRoot(i));
}

// A chain of "a", "b" with last "a" reads "a -> b -> a".
std::string CycleText(const std::vector<std::string>& chain, std::string_view last) {
  std::string text;
  for (const auto& name : chain) text += name + " -> ";
  return text + std::string(last);
}

GameObject* Build(World& world, const JsonDocument& doc, GameObject* parent) {
  const nlohmann::json& data = doc.data;
  // A document that is not an object ends on the same error path as one without the field.
  const auto field = data.is_object() ? data.find(Templates::kTemplateField) : data.end();
  if (field == data.end() || !field->is_string()) {
    Log::Error("Templates::Instantiate(): {}: no \"{}\" text field", doc.file.string(),
               Templates::kTemplateField);
    return nullptr;
  }
  const std::string& builderName = field->get_ref<const std::string&>();
  const auto it = State().builders.find(builderName);
  if (it == State().builders.end()) {
    Log::Error("Templates::Instantiate(): {}: no builder registered for template '{}'", doc.file.string(),
               builderName);
    return nullptr;
  }
  const TemplateBuilder builder = it->second;  // a builder may register others meanwhile
  const int before = ChildCount(world, parent);
  // Declared outside the try block, so a failed build is cleaned up while the scope is still open.
  BuildScope scope(world);
  const JsonReader::FileScope file(doc.file.string());  // the file its readers name
  GameObject* root = nullptr;
  try {
    root = builder(data, parent);
    if (root == nullptr)
      Log::Error("Templates::Instantiate(): {}: template '{}' built nothing", doc.file.string(), builderName);
  } catch (const std::exception& e) {
    Log::Error("Templates::Instantiate(): {}: template '{}' failed: {}", doc.file.string(), builderName,
               e.what());
    root = nullptr;
  }
  if (root == nullptr) DestroyLeftovers(world, parent, before);
  return root;
}

}  // namespace

void Templates::RegisterBuilder(std::string name, TemplateBuilder builder) {
  State().builders[std::move(name)] = std::move(builder);
}

bool Templates::HasBuilder(std::string_view name) { return State().builders.contains(std::string(name)); }

void Templates::ClearBuilders() { State().builders.clear(); }

GameObject* Templates::Instantiate(std::string_view resourceName, GameObject* parent) {
  // A parent decides the world, even when another one is current.
  World* world = parent ? &parent->world() : World::Current();
  if (world == nullptr) {
    Log::Error("Templates::Instantiate(): no world to build '{}' in", resourceName);
    return nullptr;
  }
  auto& building = State().building;
  // The chain holds only builds still in progress, so a template may contain the same child
  // template twice side by side.
  if (std::find(building.begin(), building.end(), resourceName) != building.end()) {
    Log::Error("Templates::Instantiate(): template '{}' contains itself ({})", resourceName,
               CycleText(building, resourceName));
    return nullptr;
  }
  auto doc = Resources::LoadJson(resourceName);
  if (!doc) {
    Log::Error("Templates::Instantiate(): {}", doc.error());
    return nullptr;
  }
  // Added only after the load succeeded, so the early returns above have nothing to undo.
  building.emplace_back(resourceName);
  GameObject* root = Build(*world, *doc.value(), parent);
  building.pop_back();
  return root;
}

}  // namespace engine
