/*
 * Keeps one shared list of definition classes whose fields carry typed pointers to the variables
 * they configure. Registration appends to a function-local static, built on first use, and both
 * accessors read that same list, either as whole definitions or flattened to fields.
 */
#include "marketing_sdk/core/remote_config/remote_config_registry.h"

#include <algorithm>

namespace Orvane::MarketingSDK::Core::RemoteConfig {
namespace {

std::vector<RemoteConfigDefinition>& Registry() {
  static std::vector<RemoteConfigDefinition> definitions;
  return definitions;
}

}  // namespace

void RemoteConfigRegistry::RegisterDefinition(std::string className, std::vector<RemoteConfigField> fields) {
  auto& definitions = Registry();
  if (std::any_of(definitions.begin(), definitions.end(),
                  [&](const RemoteConfigDefinition& d) { return d.className == className; }))
    return;
  definitions.push_back({std::move(className), std::move(fields)});
}

const std::vector<RemoteConfigDefinition>& RemoteConfigRegistry::Definitions() { return Registry(); }

std::vector<const RemoteConfigField*> RemoteConfigRegistry::AllFields() {
  // The pointers aim into each definition's own field buffer, which is handed over intact when the
  // outer list grows, so they outlast later registrations.
  std::vector<const RemoteConfigField*> fields;
  for (const auto& d : Registry())
    for (const auto& f : d.fields) fields.push_back(&f);
  return fields;
}

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
