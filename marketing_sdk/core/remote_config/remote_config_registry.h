#pragma once
// Remote-config definition classes and their fields (name, type, address) in declaration order.
// A definition's fields are the remotely configurable values; their values in code are the
// defaults. This registry stands in for type inspection: only registered fields can be written.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Orvane::MarketingSDK::Core::RemoteConfig {

using RemoteConfigFieldAddress =
    std::variant<bool*, int32_t*, float*, std::string*, std::vector<bool>*, std::vector<int32_t>*,
                 std::vector<float>*, std::vector<std::string>*>;

struct RemoteConfigField {
  std::string name;
  RemoteConfigFieldAddress address;
  bool IsArray() const { return address.index() >= 4; }
};

struct RemoteConfigDefinition {
  std::string className;
  std::vector<RemoteConfigField> fields;
};

class RemoteConfigRegistry {
 public:
  // Adds a definition class; a class registered again is ignored.
  static void RegisterDefinition(std::string className, std::vector<RemoteConfigField> fields);
  // Every definition, in registration order.
  static const std::vector<RemoteConfigDefinition>& Definitions();
  // The fields of every definition, in order.
  static std::vector<const RemoteConfigField*> AllFields();
};

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
