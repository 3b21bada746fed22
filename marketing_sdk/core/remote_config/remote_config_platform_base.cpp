/*
 * Converts between registered config fields and the plain values or text that a remote platform
 * exchanges. Outward, GetDefaultValuesDictionary turns fields into name and value pairs, with each
 * array joined into one text. Inward, SetFieldFromText chooses a parser by the field's type and
 * calls the field's Set only once the whole text has parsed. Both directions share the separator
 * character and the 1 or 0 form of bools, so a change to one side needs the same change on the
 * other.
 */
#include "marketing_sdk/core/remote_config/remote_config_platform_base.h"

#include <fmt/format.h>

#include <cmath>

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
  // The cast matters for bytes above 127: a negative char passed to isspace is undefined
  // behaviour.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one index past the end so that the last part is closed like the others. Empty parts are
  // kept: "1__2" gives "1", "" and "2", and an empty text gives one empty part. Since the
  // separator cannot be escaped, a string element must not contain '_'.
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
  // Only 1 means true; 0, 2 or -1 give false, while a part that is not an integer is a parse
  // failure.
  return *n == 1;
}

std::optional<int32_t> ParseInt(std::string_view part) {
  return engine::ParseInt32(GenericUtilities::RemoveWhitespace(part));
}

std::optional<float> ParseFloatPart(std::string_view part) {
  return engine::ParseFloat(GenericUtilities::RemoveWhitespace(part));
}

template <class T, class Parse>
std::optional<RemoteConfigValue> ParseParts(std::string_view text, Parse parse, const std::string& field) {
  std::vector<T> values;
  // An empty text stands for an empty array. Without this exit Split would deliver one empty part,
  // and a string array would gain an empty element.
  if (text.empty()) return RemoteConfigValue(std::move(values));
  for (std::string_view part : Split(text)) {
    const std::optional<T> v = parse(part);
    // One bad part rejects the whole array, so "1_x_3" for an int array yields nothing rather than
    // 1 and 3.
    if (!v) {
      SDKLog::Error(fmt::format(fmt::runtime(kBadPart), field, part), kParseTag);
      return std::nullopt;
    }
    values.push_back(*v);
  }
  return RemoteConfigValue(std::move(values));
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

// Cannot fail; it returns an optional only to fit ParseParts. Spaces inside the text are kept and
// only the ends are trimmed.
std::optional<std::string> ParseText(std::string_view part) { return std::string(Trim(part)); }

}  // namespace

std::string RemoteConfigPlatformBase::FormatG7(float value) {
  // NaN and the infinities are spelled out first because the G format would print them as NAN and
  // INF.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Seven digits hide the float's binary error: 0.1f widens to 0.10000000149 and is still printed
  // as 0.1.
  std::string text = fmt::format("{:.7G}", static_cast<double>(value));
  // Negative zero would otherwise keep its sign in the text.
  if (text == "-0") text = "0";
  return text;
}

const std::vector<RemoteConfigClass>& RemoteConfigPlatformBase::GetStaticTypesWithAttribute() {
  return engine::RemoteConfigRegistry::Classes();
}

DefaultValues RemoteConfigPlatformBase::GetDefaultValuesDictionary(
    const std::vector<const RemoteConfigField*>& fieldInfos) {
  DefaultValues values;
  for (const RemoteConfigField* field : fieldInfos) {
    engine::Value value;
    if (engine::IsArray(field->type)) {
      value = GetArrayDefaultData(*field);
    } else {
      // The visitor is compiled for every alternative of the field's value, arrays included,
      // although arrays were handled above. The constructible test leaves out types that
      // engine::Value cannot hold, which would not compile.
      std::visit(
          [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
              // Sent as a number because ParseBool reads a number back.
              value = static_cast<int32_t>(v ? 1 : 0);
            } else if constexpr (std::is_constructible_v<engine::Value, V>) {
              value = v;
            }
          },
          field->Get());
    }
    // The result is a list in field order rather than a map, so a repeated name has to be searched
    // for by hand.
    const bool duplicate =
        std::any_of(values.begin(), values.end(), [&](const auto& e) { return e.first == field->name; });
    if (duplicate) {
      SDKLog::Error(std::string(kDuplicate) + field->name, kDefaultsTag);
      continue;
    }
    values.emplace_back(field->name, std::move(value));
  }
  return values;
}

// Tries the element types in turn and joins the first that matches. Strings are trimmed as in
// ParseText, so outer spaces of an element are lost in both directions.
std::string RemoteConfigPlatformBase::GetArrayDefaultData(const RemoteConfigField& fieldInfo) {
  if (const auto* v = fieldInfo.As<std::vector<bool>>())
    return Join(*v, [](bool b) { return std::string(b ? "1" : "0"); });
  if (const auto* v = fieldInfo.As<std::vector<int32_t>>())
    return Join(*v, [](int32_t n) { return std::to_string(n); });
  if (const auto* v = fieldInfo.As<std::vector<float>>())
    return Join(*v, [](float f) { return FormatG7(f); });
  if (const auto* v = fieldInfo.As<std::vector<std::string>>())
    return Join(*v, [](const std::string& t) { return std::string(Trim(t)); });
  return {};
}

std::optional<RemoteConfigValue> RemoteConfigPlatformBase::ParseArrayData(const RemoteConfigField& fieldInfo,
                                                                          std::string_view arrayData) {
  switch (fieldInfo.type) {
    case engine::RemoteConfigType::BoolArray: return ParseParts<bool>(arrayData, ParseBool, fieldInfo.name);
    case engine::RemoteConfigType::IntArray: return ParseParts<int32_t>(arrayData, ParseInt, fieldInfo.name);
    case engine::RemoteConfigType::FloatArray:
      return ParseParts<float>(arrayData, ParseFloatPart, fieldInfo.name);
    case engine::RemoteConfigType::StringArray:
      return ParseParts<std::string>(arrayData, ParseText, fieldInfo.name);
    default:
      SDKLog::Error(fmt::format(fmt::runtime(kBadValue), fieldInfo.name, arrayData), kParseTag);
      return std::nullopt;
  }
}

bool RemoteConfigPlatformBase::SetFieldFromText(const RemoteConfigField& fieldInfo, std::string_view text) {
  std::optional<RemoteConfigValue> value;
  switch (fieldInfo.type) {
    case engine::RemoteConfigType::Bool:
      if (const auto v = ParseBool(text)) value = *v;
      break;
    case engine::RemoteConfigType::Int:
      if (const auto v = ParseInt(text)) value = *v;
      break;
    case engine::RemoteConfigType::Float:
      if (const auto v = ParseFloatPart(text)) value = *v;
      break;
    // Taken as it stands, outer spaces included, unlike the elements of a string array; an empty
    // text is a valid value.
    case engine::RemoteConfigType::String: value = std::string(text); break;
    default:
      if (engine::IsArray(fieldInfo.type)) {
        value = ParseArrayData(fieldInfo, text);
        // Returning here avoids a second message for the same text from the check below.
        if (!value) return false;  // logged by the parse
      }
      break;
  }
  // Covers both a text that did not parse and a value that Set refuses; a type with no case above
  // also ends here, since its value stays empty.
  if (!value || !fieldInfo.Set(*value)) {
    SDKLog::Error(fmt::format(fmt::runtime(kBadValue), fieldInfo.name, text), kSetTag);
    return false;
  }
  return true;
}

}  // namespace Orvane::MarketingSDK::Core::RemoteConfig
