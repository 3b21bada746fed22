#pragma once
// Numbers as text in the invariant culture: a point for decimals, the shortest form that reads
// back to the same value, whole values without ".0"; below 1E-04 and from 1E+15 on, exponent form
// ("1E-05", "1.5E+15").
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string ToInvariant(double value);
std::string ToInvariant(float value);
std::string ToInvariant(bool value);  // "True" / "False"

// Parses the whole text (optional sign, no spaces); nothing when any character is left over.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// Optional leading '+' or '-', decimal digits, within 32 bits.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace engine
