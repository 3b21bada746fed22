#pragma once
// JSON forms of the engine's maths types for authored data, read with ReadSetting or get_to:
// vectors as [x, y, z] or {"x": …, "y": …, "z": …} (absent members keep their value), colours
// as [r, g, b(, a)], {"r": …, …} or "#RRGGBB(AA)". Written as arrays.
#include <nlohmann/json.hpp>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace nlohmann {
template <>
struct adl_serializer<glm::vec2> {
  static void from_json(const json& j, glm::vec2& v);
  static void to_json(json& j, const glm::vec2& v);
};
template <>
struct adl_serializer<glm::vec3> {
  static void from_json(const json& j, glm::vec3& v);
  static void to_json(json& j, const glm::vec3& v);
};
template <>
struct adl_serializer<glm::vec4> {
  static void from_json(const json& j, glm::vec4& v);
  static void to_json(json& j, const glm::vec4& v);
};
}  // namespace nlohmann

namespace engine {
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color& c);
}  // namespace engine
