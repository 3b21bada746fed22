#pragma once
// The published rules of the outside services, as the local service layers apply them. Each
// check returns why the service would refuse what it is handed, or nothing when it takes it; a
// check that passes allocates nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Orvane::MarketingSDK::Production::Services {

struct ServiceRules {
  // GameAnalytics design event ids: 1 to 5 parts joined by ':', each 1 to 64 of letters, digits,
  // space and -_.()!?
  static constexpr size_t kDesignIdMaxParts = 5;
  static constexpr size_t kDesignIdPartMaxLength = 64;
  static std::optional<std::string> CheckDesignEventId(std::string_view id);

  // Firebase: event names 1 to 40 of letters, digits and '_', starting with a letter, without
  // the reserved prefixes; at most 25 parameters, names at most 40 long, text values at most
  // 100; user-property names at most 24 long and values at most 36.
  static constexpr size_t kFirebaseNameMaxLength = 40;
  static constexpr size_t kFirebaseMaxParameters = 25;
  static constexpr size_t kFirebaseTextValueMaxLength = 100;
  static constexpr size_t kFirebaseUserPropertyNameMaxLength = 24;
  static constexpr size_t kFirebaseUserPropertyValueMaxLength = 36;
  static std::optional<std::string> CheckFirebaseEventName(std::string_view name);
  static std::optional<std::string> CheckFirebaseParameterCount(size_t count);
  static std::optional<std::string> CheckFirebaseParameterName(std::string_view name);
  static std::optional<std::string> CheckFirebaseTextValue(std::string_view name, std::string_view value);
  static std::optional<std::string> CheckFirebaseUserProperty(std::string_view name, std::string_view value);

  // Facebook: event names and parameter names at most 40 long, matching
  // ^[0-9a-zA-Z_]+[0-9a-zA-Z _-]*$; at most 25 parameters.
  static constexpr size_t kFacebookNameMaxLength = 40;
  static constexpr size_t kFacebookMaxParameters = 25;
  static std::optional<std::string> CheckFacebookName(std::string_view what, std::string_view name);
  static std::optional<std::string> CheckFacebookParameterCount(size_t count);

  // Adjust: event tokens are not empty; ad revenue is at least 0 and has a currency.
  static std::optional<std::string> CheckAdjustEventToken(std::string_view token);
  static std::optional<std::string> CheckAdjustRevenue(double revenue, std::string_view currency);
};

}  // namespace Orvane::MarketingSDK::Production::Services
