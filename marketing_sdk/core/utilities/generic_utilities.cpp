#include "marketing_sdk/core/utilities/generic_utilities.h"

#include <cctype>

#include "engine/core/log.h"

namespace Orvane::MarketingSDK::Core {

void GenericUtilities::WarnFallback(std::string_view typeFullName, std::string_view fallbackTypeFullName) {
  // The engine's log, not the SDK's: at the SDK's default level a warning would not show.
  engine::Log::Warning(
      "GenericUtilities.CreateInstanceFromTypeName(): no platform of the type \"{}\" could be made; using "
      "the fallback \"{}\"",
      typeFullName, fallbackTypeFullName);
}

std::string GenericUtilities::RemoveWhitespace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (char c : input)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

}  // namespace Orvane::MarketingSDK::Core
