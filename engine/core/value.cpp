/*
 * Turns whichever alternative a Value holds into text, giving an empty string when it holds none.
 */
#include "engine/core/value.h"

#include "engine/core/number_text.h"

namespace engine {

std::string ToText(const Value& value) {
  // std::visit needs a fitting overload for each alternative, so a type added to Value needs one
  // here too.
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool v) const { return ToInvariant(v); }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return ToInvariant(v); }
    std::string operator()(double v) const { return ToInvariant(v); }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace engine
