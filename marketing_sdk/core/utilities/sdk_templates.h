#pragma once
// The SDK's authored templates: a JSON resource whose "template" field names a registered
// builder; instantiating one calls the builder with the resource's data under a parent.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace Orvane::MarketingSDK::Core {

class SDKTemplates {
 public:
  // Builds the objects of a template under parent (null: scene root) and returns the root.
  using Builder = std::function<engine::GameObject*(const nlohmann::json& data, engine::GameObject* parent)>;

  // A builder registered again replaces the first.
  static void RegisterBuilder(std::string name, Builder builder);
  // Builds the template resource; null (logged with the reason) when the resource is missing or
  // malformed or names no registered builder.
  static engine::GameObject* Instantiate(std::string_view resourceName, engine::GameObject* parent = nullptr);
};

}  // namespace Orvane::MarketingSDK::Core
