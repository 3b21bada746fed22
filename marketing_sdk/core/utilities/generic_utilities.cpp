#include "marketing_sdk/core/utilities/generic_utilities.h"

#include <cctype>

namespace Orvane::MarketingSDK::Core {

std::string GenericUtilities::RemoveWhitespace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (char c : input)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

}  // namespace Orvane::MarketingSDK::Core
