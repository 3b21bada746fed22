#pragma once
// Templates: JSON resources whose "template" field names a registered builder. Instantiating
// one loads the resource and calls its builder with the data and the parent inside a build
// scope, so Awake and OnEnable run only once the whole copy exists with its authored values.
// A builder references other templates and assets by resource name (Instantiate nests).
// Builders are registered explicitly by each module's Register...() function.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Creates the copy under parent (null: the active scene's root) and returns its root object,
// or null after logging why. It may throw (a json exception or std::runtime_error, say): the
// template then fails with the message and whatever it created is destroyed.
using TemplateBuilder = std::function<GameObject*(const nlohmann::json& data, GameObject* parent)>;

class Templates {
 public:
  static constexpr const char* kTemplateField = "template";

  // Registers (or replaces) the builder for templates whose "template" field is name.
  static void RegisterBuilder(std::string name, TemplateBuilder builder);
  static bool HasBuilder(std::string_view name);
  // Forgets every builder (test worlds start without any).
  static void ClearBuilders();

  // Builds a copy of the template resource under parent in the current world. Returns its root,
  // or null after logging an error that names the file: a missing or malformed resource, no or
  // an unknown "template", a builder failure, a template that (indirectly) contains itself.
  static GameObject* Instantiate(std::string_view resourceName, GameObject* parent = nullptr);
};

}  // namespace engine
