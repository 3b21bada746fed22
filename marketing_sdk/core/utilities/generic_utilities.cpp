#include "marketing_sdk/core/utilities/generic_utilities.h"

#include <algorithm>
#include <cctype>

#include "marketing_sdk/core/sdk_log.h"

namespace Orvane::MarketingSDK::Core {
namespace {

struct Entry {
  std::string fullName;
  std::type_index base;
  std::type_index type;
  std::any factory;
};

// Registrations are like loaded code: they live for the process and survive test resets.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

void GenericUtilities::Register(std::string fullName, std::type_index base, std::type_index type, std::any factory) {
  auto& entries = Registry();
  const bool known = std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.fullName == fullName; });
  if (!known) entries.push_back({std::move(fullName), base, type, std::move(factory)});
}

const std::any* GenericUtilities::Find(std::string_view name, std::type_index base) {
  for (const Entry& e : Registry()) {
    if (e.fullName != name) continue;
    if (e.base == base) return &e.factory;
    SDKLog::Error("Type " + e.fullName + " is not of the requested platform kind.", "CreateInstanceFromTypeName");
    return nullptr;
  }
  return nullptr;
}

void GenericUtilities::ReportWrongArguments(std::string_view name) {
  SDKLog::Error("Type " + std::string(name) + " has no constructor for the given arguments.",
                "CreateInstanceFromTypeName");
}

std::string_view GenericUtilities::FullTypeName(std::type_index type) {
  for (const Entry& e : Registry())
    if (e.type == type) return e.fullName;
  return {};
}

std::vector<std::string> GenericUtilities::GetInheritedClassTypes(std::type_index baseType) {
  return GetInheritedClassTypes(std::vector<std::type_index>{baseType});
}

std::vector<std::string> GenericUtilities::GetInheritedClassTypes(const std::vector<std::type_index>& baseTypes) {
  std::vector<std::string> names;
  for (const Entry& e : Registry())
    if (std::find(baseTypes.begin(), baseTypes.end(), e.base) != baseTypes.end()) names.push_back(e.fullName);
  return names;
}

std::string GenericUtilities::RemoveWhitespace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  for (char c : input)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

}  // namespace Orvane::MarketingSDK::Core
