/*
 * Maps builder names to functions and builds a JSON template with the one it names. Instantiate
 * loads the resource, looks up the builder and hands it the whole document, so each builder reads
 * its own fields. A builder must be registered before a template that names it is instantiated.
 */
#include "marketing_sdk/core/utilities/sdk_templates.h"

#include <map>

#include "engine/core/log.h"
#include "marketing_sdk/core/utilities/sdk_resources.h"

namespace Orvane::MarketingSDK::Core {
namespace {

std::map<std::string, SDKTemplates::Builder, std::less<>>& Builders() {
  static std::map<std::string, SDKTemplates::Builder, std::less<>> builders;
  return builders;
}

}  // namespace

void SDKTemplates::RegisterBuilder(std::string name, Builder builder) {
  Builders().insert_or_assign(std::move(name), std::move(builder));
}

engine::GameObject* SDKTemplates::Instantiate(std::string_view resourceName, engine::GameObject* parent) {
  if (resourceName.empty()) {
    engine::Log::Error("SDKTemplates::Instantiate(): no template named");
    return nullptr;
  }
  std::string error;
  const auto data = SDKResources::LoadJson(resourceName, error);
  if (!data) {
    engine::Log::Error("SDKTemplates::Instantiate(): {}", error);
    return nullptr;
  }
  const auto kind = data->find("template");
  // On a root that is not an object, find also returns end(), so an array or a bare text is
  // rejected here too.
  if (kind == data->end() || !kind->is_string()) {
    engine::Log::Error("SDKTemplates::Instantiate(): {} has no \"template\" text", resourceName);
    return nullptr;
  }
  const auto builder = Builders().find(kind->get<std::string>());
  if (builder == Builders().end()) {
    engine::Log::Error("SDKTemplates::Instantiate(): {} names the unknown builder \"{}\"", resourceName,
                       kind->get<std::string>());
    return nullptr;
  }
  // Only JSON errors, such as a field of the wrong type, become a log entry and null; other
  // exceptions from a builder reach the caller.
  try {
    return builder->second(*data, parent);
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("SDKTemplates::Instantiate(): {}: {}", resourceName, e.what());
    return nullptr;
  }
}

}  // namespace Orvane::MarketingSDK::Core
