#pragma once
// A value of "any type": event parameters, cached call arguments, remote-config defaults.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string>;

// Invariant text of a value ("" for none, "True"/"False", shortest round-trip numbers).
std::string ToText(const Value& value);

}  // namespace engine
