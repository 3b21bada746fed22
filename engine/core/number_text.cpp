/*
 * Turns numbers into text and back without using the locale. Format() takes the shortest
 * scientific digits from to_chars and lays them out again as plain or exponent form. The parsers
 * rest on from_chars and report failure as an empty optional.
 */
#include "engine/core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// Shortest digits and decimal exponent, then laid out as the invariant culture does.
template <class T>
std::string Format(T value) {
  // NaN and infinities must leave here, since their to_chars text has no exponent to split off.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  const size_t e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  // atoi accepts the sign that follows the 'e', as in "+03" or "-04".
  const int exponent = std::atoi(sci.c_str() + e + 1);
  std::string sign;
  if (mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // One digit goes before the point and the exponent gets at least two: digits "15" with exponent
  // 15 give "1.5E+15".
  if (exponent < -4 || exponent >= 15) {
    std::string out = sign + digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char expbuf[16];
    std::snprintf(expbuf, sizeof expbuf, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + expbuf;
  }
  // 0.00025 has digits "25" and exponent -4, so three zeros follow the point.
  if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  // With exponent 3 the whole part has four digits: "12345" becomes "1234.5", and "15" is padded
  // to "1500".
  const size_t intLen = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= intLen) return sign + digits + std::string(intLen - digits.size(), '0');
  return sign + digits.substr(0, intLen) + "." + digits.substr(intLen);
}

template <class T>
std::optional<T> ParseFloating(std::string_view text) {
  // from_chars rejects a leading '+', so one is removed first.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ToInvariant(double value) { return Format(value); }
// Formatting as float keeps 0.1f as "0.1"; widened to double it would show extra digits.
std::string ToInvariant(float value) { return Format(value); }
std::string ToInvariant(bool value) { return value ? "True" : "False"; }

std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

std::optional<int32_t> ParseInt32(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty() || text[0] == '+') return std::nullopt;
  int32_t value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // Values beyond 32 bits, such as 2147483648, fail through ec, and leftover characters through
  // ptr.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace engine
