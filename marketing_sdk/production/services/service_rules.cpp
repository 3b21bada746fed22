/*
 * Tests names, counts and values against the limits of each outside service and words the first
 * rule that is broken. The checks return at the first failure, so the order of the tests decides
 * which reason the caller sees. Lengths are counted in bytes, so a non-ASCII character in UTF-8
 * counts more than once. The checks share no state and each covers only its own arguments: an
 * event with parameters needs the name, count and value checks one by one.
 */
#include "marketing_sdk/production/services/service_rules.h"

#include <fmt/format.h>

#include <cmath>

namespace Orvane::MarketingSDK::Production::Services {
namespace {

// Compared by range and not through the C library, so the locale has no say and bytes outside
// ASCII never match.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; }
bool IsDesignIdCharacter(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) ||
         std::string_view(" -_.()!?").find(c) != std::string_view::npos;
}

}  // namespace

// Walks the id once and closes a part at each ':' and at the end. In "Level:Start" part 1 closes
// at i = 5 with length 5, and part 2 at i = 11 with start = 6, again length 5.
std::optional<std::string> ServiceRules::CheckDesignEventId(std::string_view id) {
  size_t part = 1;
  size_t start = 0;
  // i runs up to id.size() itself: the extra step closes the last part, so an empty id or a
  // trailing ':' is reported as an empty part.
  for (size_t i = 0; i <= id.size(); ++i) {
    if (i < id.size() && id[i] != ':') {
      if (!IsDesignIdCharacter(id[i]))
        return fmt::format("part {} holds a character other than letters, digits, space and -_.()!?", part);
      continue;
    }
    const size_t length = i - start;
    if (length == 0) return fmt::format("part {} is empty", part);
    if (length > kDesignIdPartMaxLength)
      return fmt::format("part {} is {} characters long (at most {})", part, length, kDesignIdPartMaxLength);
    // Counts up only at a real ':', not at the end, so five parts pass and a fifth ':' is refused.
    if (i < id.size() && ++part > kDesignIdMaxParts)
      return fmt::format("it has more than {} parts", kDesignIdMaxParts);
    start = i + 1;
  }
  return std::nullopt;
}

std::optional<std::string> ServiceRules::CheckFirebaseEventName(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kFirebaseNameMaxLength)
    return fmt::format("the name is {} characters long (at most {})", name.size(), kFirebaseNameMaxLength);
  // name[0] exists here because an empty name has already returned.
  if (!IsAsciiLetter(name[0])) return "the name does not start with a letter";
  for (char c : name)
    if (!IsWordCharacter(c)) return "the name holds a character other than letters, digits and '_'";
  // Case matters: "ga_start" is refused, while "Ga_start" and "gas" pass.
  for (std::string_view prefix : {"firebase_", "google_", "ga_"})
    if (name.starts_with(prefix)) return fmt::format("the prefix '{}' is reserved", prefix);
  return std::nullopt;
}

std::optional<std::string> ServiceRules::CheckFirebaseParameterCount(size_t count) {
  if (count > kFirebaseMaxParameters)
    return fmt::format("it has {} parameters (at most {})", count, kFirebaseMaxParameters);
  return std::nullopt;
}

// The message for a long name repeats it, so the caller can tell which of several parameters
// failed.
std::optional<std::string> ServiceRules::CheckFirebaseParameterName(std::string_view name) {
  if (name.empty()) return "a parameter name is empty";
  if (name.size() > kFirebaseNameMaxLength)
    return fmt::format("the parameter name '{}' is {} characters long (at most {})", name, name.size(),
                       kFirebaseNameMaxLength);
  return std::nullopt;
}

// An empty value passes. The message gives the parameter's name and the length, but not the text
// itself.
std::optional<std::string> ServiceRules::CheckFirebaseTextValue(std::string_view name,
                                                                std::string_view value) {
  if (value.size() > kFirebaseTextValueMaxLength)
    return fmt::format("the value of '{}' is {} characters long (at most {})", name, value.size(),
                       kFirebaseTextValueMaxLength);
  return std::nullopt;
}

std::optional<std::string> ServiceRules::CheckFirebaseUserProperty(std::string_view name,
                                                                   std::string_view value) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kFirebaseUserPropertyNameMaxLength)
    return fmt::format("the name is {} characters long (at most {})", name.size(),
                       kFirebaseUserPropertyNameMaxLength);
  if (value.size() > kFirebaseUserPropertyValueMaxLength)
    return fmt::format("the value is {} characters long (at most {})", value.size(),
                       kFirebaseUserPropertyValueMaxLength);
  return std::nullopt;
}

// what is the caller's word for the kind of name; it only goes into the message and does not
// change the rule. "_level 2-b" passes, "-level" fails on its first character.
std::optional<std::string> ServiceRules::CheckFacebookName(std::string_view what, std::string_view name) {
  if (name.empty()) return fmt::format("the {} is empty", what);
  if (name.size() > kFacebookNameMaxLength)
    return fmt::format("the {} '{}' is {} characters long (at most {})", what, name, name.size(),
                       kFacebookNameMaxLength);
  // ^[0-9a-zA-Z_]+[0-9a-zA-Z _-]*$: a word character first, then also spaces and dashes.
  if (!IsWordCharacter(name[0]))
    return fmt::format("the {} '{}' does not start with a letter, digit or '_'", what, name);
  for (char c : name)
    if (!IsWordCharacter(c) && c != ' ' && c != '-')
      return fmt::format("the {} '{}' holds a character other than letters, digits, '_', space and '-'", what,
                         name);
  return std::nullopt;
}

std::optional<std::string> ServiceRules::CheckFacebookParameterCount(size_t count) {
  if (count > kFacebookMaxParameters)
    return fmt::format("it has {} parameters (at most {})", count, kFacebookMaxParameters);
  return std::nullopt;
}

std::optional<std::string> ServiceRules::CheckAdjustEventToken(std::string_view token) {
  if (token.empty()) return "the event token is empty";
  return std::nullopt;
}

std::optional<std::string> ServiceRules::CheckAdjustRevenue(double revenue, std::string_view currency) {
  // Written as a negated >= because comparisons with NaN are false: NaN is refused here, while a
  // test for revenue < 0.0 would let it through. Infinity passes the comparison and needs its own
  // test.
  if (!(revenue >= 0.0) || std::isinf(revenue)) return "the revenue is not a number of at least 0";
  // Reached for a revenue of 0 as well, so a zero amount still needs a currency.
  if (currency.empty()) return "the revenue has no currency";
  return std::nullopt;
}

}  // namespace Orvane::MarketingSDK::Production::Services
