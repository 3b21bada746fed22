#pragma once
// Reads the SDK's JSON resources by name from the resources root ("MarketingSettings" →
// <root>/MarketingSettings.json). The root is "assets" unless set.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::MarketingSDK::Core {

class SDKResources {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  // The parsed JSON of a resource; nothing when the file is missing or malformed, with the
  // reason (naming the file, and line and column for malformed JSON) in error.
  static std::optional<nlohmann::json> LoadJson(std::string_view name, std::string& error);
};

}  // namespace Orvane::MarketingSDK::Core
