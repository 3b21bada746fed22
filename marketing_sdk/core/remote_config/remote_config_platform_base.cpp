#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/number_text.h"
#include "marketing_sdk/core/sdk_log.h"
#include "marketing_sdk/core/utilities/generic_utilities.h"

namespace Orvane::MarketingSDK::Core::RemoteConfig {
namespace {

constexpr std::string_view kDuplicate = "Remote config has duplicate field named -> ";
constexpr std::string_view kDefaultsTag = "GetDefaultValuesDictionary";
constexpr std::string_view kBadPart = "Remote config field {0} has a part that does not parse: '{1}'";
constexpr std::string_view kBadValue = "Remote config field {0} has a value that does not parse: '{1}'";
constexpr std::string_view kParseTag = "ParseArrayData";
constexpr std::string_view kSetTag = "SetFieldFromText";

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == RemoteConfigPlatformBase::ArraySeperatorChar) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<bool> ParseBool(std::string_view part) {
  const auto n = engine::ParseInt32(GenericUtilities::RemoveWhitespace(part));
  if (!n) return std::nullopt;
  return *n == 1;
}

std::optional<int32_t> ParseInt(std::string_view part) {
  return engine::ParseInt32(GenericUtilities::RemoveWhitespace(part));
}

std::optional<float> ParseFloatPart(std::string_view part) {
  return engine::ParseFloat(GenericUtilities::RemoveWhitespace(part));
}

template <class T, class Parse>
std::optional<ArrayValue> ParseParts(std::string_view text, Parse parse, const std::string& field) {
  std::vector<T> values;
  for (std::string_view part : Split(text)) {
    const std::optional<T> v = parse(part);
    if (!v) {
      SDKLog::Error(fmt::format(fmt::runtime(kBadPart), field, part), kParseTag);
      return std::nullopt;
    }
    values.push_back(*v);
  }
  return ArrayValue(std::move(values));
}

template <class T, class Format>
std::string Join(const std::vector<T>& values, Format format) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text.push_back(RemoteConfigPlatformBase::ArraySeperatorChar);
    text += format(values[i]);
  }
  return text;
}

}  // namespace

std::string RemoteConfigPlatformBase::FormatG7(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::string text = fmt::format("{:.7G}", static_cast<double>(value));
  if (text == "-0") text = "0";
  return text;
}

const std::vector<RemoteConfigDefinition>& RemoteConfigPlatformBase::GetStaticTypesWithAttribute() {
  return RemoteConfigRegistry::Definitions();
}

DefaultValues RemoteConfigPlatformBase::GetDefaultValuesDictionary(
    const std::vector<const RemoteConfigField*>& fieldInfos) {
  DefaultValues values;
  for (const RemoteConfigField* field : fieldInfos) {
    engine::Value value;
    if (field->IsArray()) {
      value = GetArrayDefaultData(*field);
    } else if (auto* b = std::get_if<bool*>(&field->address)) {
      value = static_cast<int32_t>(**b ? 1 : 0);
    } else if (auto* i = std::get_if<int32_t*>(&field->address)) {
      value = **i;
    } else if (auto* f = std::get_if<float*>(&field->address)) {
      value = **f;
    } else if (auto* s = std::get_if<std::string*>(&field->address)) {
      value = **s;
    }
    const bool duplicate = std::any_of(values.begin(), values.end(), [&](const auto& e) { return e.first == field->name; });
    if (duplicate) {
      SDKLog::Error(std::string(kDuplicate) + field->name, kDefaultsTag);
      continue;
    }
    values.emplace_back(field->name, std::move(value));
  }
  return values;
}

std::string RemoteConfigPlatformBase::GetArrayDefaultData(const RemoteConfigField& fieldInfo) {
  return std::visit(
      [](auto* field) -> std::string {
        using Field = std::remove_pointer_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::vector<bool>>) {
          return Join(*field, [](bool b) { return std::string(b ? "1" : "0"); });
        } else if constexpr (std::is_same_v<Field, std::vector<int32_t>>) {
          return Join(*field, [](int32_t n) { return std::to_string(n); });
        } else if constexpr (std::is_same_v<Field, std::vector<float>>) {
          return Join(*field, [](float f) { return FormatG7(f); });
        } else if constexpr (std::is_same_v<Field, std::vector<std::string>>) {
          return Join(*field, [](const std::string& t) { return std::string(Trim(t)); });
        } else {
          return {};
        }
      },
      fieldInfo.address);
}

std::optional<ArrayValue> RemoteConfigPlatformBase::ParseArrayData(const RemoteConfigField& fieldInfo,
                                                                    std::string_view arrayData) {
  const std::string& name = fieldInfo.name;
  switch (fieldInfo.address.index()) {
    case 4:
      if (arrayData.empty()) return ArrayValue(std::vector<bool>{});
      return ParseParts<bool>(arrayData, ParseBool, name);
    case 5:
      if (arrayData.empty()) return ArrayValue(std::vector<int32_t>{});
      return ParseParts<int32_t>(arrayData, ParseInt, name);
    case 6:
      if (arrayData.empty()) return ArrayValue(std::vector<float>{});
      return ParseParts<float>(arrayData, ParseFloatPart, name);
    case 7:
      if (arrayData.empty()) return ArrayValue(std::vector<std::string>{});
      return ParseParts<std::string>(
          arrayData, [](std::string_view p) { return std::optional<std::string>(std::string(Trim(p))); }, name);
    default:
      SDKLog::Error(fmt::format(fmt::runtime(kBadValue), name, arrayData), kParseTag);
      return std::nullopt;
  }
}

bool RemoteConfigPlatformBase::SetFieldFromText(const RemoteConfigField& fieldInfo, std::string_view text) {
  if (fieldInfo.IsArray()) {
    auto parsed = ParseArrayData(fieldInfo, text);
    if (!parsed) return false;
    std::visit(
        [&](auto* target) {
          using Target = std::remove_pointer_t<decltype(target)>;
          if constexpr (std::is_same_v<Target, std::vector<bool>> || std::is_same_v<Target, std::vector<int32_t>> ||
                        std::is_same_v<Target, std::vector<float>> ||
                        std::is_same_v<Target, std::vector<std::string>>)
            *target = std::get<Target>(std::move(*parsed));
        },
        fieldInfo.address);
    return true;
  }
  bool ok = true;
  std::visit(
      [&](auto* target) {
        using Target = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_same_v<Target, bool>) {
          const auto v = ParseBool(text);
          ok = v.has_value();
          if (ok) *target = *v;
        } else if constexpr (std::is_same_v<Target, int32_t>) {
          const auto v = ParseInt(text);
          ok = v.has_value();
          if (ok) *target = *v;
        } else if constexpr (std::is_same_v<Target, float>) {
          const auto v = ParseFloatPart(text);
          ok = v.has_value();
          if (ok) *target = *v;
        } else if constexpr (std::is_same_v<Target, std::string>) {
          *target = std::string(text);
        }
      },
      fieldInfo.address);
  if (!ok) SDKLog::Error(fmt::format(fmt::runtime(kBadValue), fieldInfo.name, text), kSetTag);
  return ok;
}

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
