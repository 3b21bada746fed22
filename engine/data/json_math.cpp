/*
 * Converts vectors and colours to and from JSON through nlohmann's from_json and to_json hooks.
 * Each reader lists pointers to its components and passes them to ReadFloats, which fills them
 * from an array or an object; a value of the wrong shape is thrown as a SettingsFieldError.
 * Writing gives a plain array, a form that the readers accept.
 */
#include "engine/data/json_math.h"

#include <string>

#include "engine/data/settings_field.h"

namespace {

// Reads the targets from an array of minimum to n numbers, or from the named members of an object.
void ReadFloats(const nlohmann::json& j, float* const* out, const char* const* names, size_t n,
                size_t minimum) {
  if (j.is_array()) {
    if (j.size() < minimum || j.size() > n)
      throw engine::SettingsFieldError(
          "", "expected " + std::to_string(n) + " numbers, got " + std::to_string(j.size()));
    // Only the elements present are stored: the colour [1, 0.5, 0] sets r, g and b and leaves a as
    // it was.
    for (size_t i = 0; i < j.size(); ++i) engine::detail::ReadValue(j[i], *out[i]);
    return;
  }
  if (!j.is_object())
    throw engine::SettingsFieldError("",
                                     std::string("type must be array or object, but is ") + j.type_name());
  // Only the first n names are looked up, so a vec2 read from an object with x, y and z takes x
  // and y.
  for (size_t i = 0; i < n; ++i) engine::ReadSetting(j, names[i], *out[i]);
}

// One table serves all three vector sizes, so its order must match the order of their targets.
constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

}  // namespace

namespace nlohmann {

void adl_serializer<glm::vec2>::from_json(const json& j, glm::vec2& v) {
  float* const targets[] = {&v.x, &v.y};
  ReadFloats(j, targets, kXyzw, 2, 2);
}
void adl_serializer<glm::vec2>::to_json(json& j, const glm::vec2& v) { j = json::array({v.x, v.y}); }
void adl_serializer<glm::vec3>::from_json(const json& j, glm::vec3& v) {
  float* const targets[] = {&v.x, &v.y, &v.z};
  ReadFloats(j, targets, kXyzw, 3, 3);
}
void adl_serializer<glm::vec3>::to_json(json& j, const glm::vec3& v) { j = json::array({v.x, v.y, v.z}); }
void adl_serializer<glm::vec4>::from_json(const json& j, glm::vec4& v) {
  float* const targets[] = {&v.x, &v.y, &v.z, &v.w};
  ReadFloats(j, targets, kXyzw, 4, 4);
}
void adl_serializer<glm::vec4>::to_json(json& j, const glm::vec4& v) {
  j = json::array({v.x, v.y, v.z, v.w});
}

}  // namespace nlohmann

namespace engine {

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    if (!Color::TryParseHtml(j.get_ref<const std::string&>().c_str(), c))
      throw SettingsFieldError("", "colour must be #RRGGBB or #RRGGBBAA, but is " + j.dump());
    return;
  }
  float* const targets[] = {&c.r, &c.g, &c.b, &c.a};
  // A minimum of 3 makes alpha optional in the array form; the vectors pass their full size as the
  // minimum.
  ReadFloats(j, targets, kRgba, 4, 3);
}

// Alpha is written even if the colour was read without one, and a colour read from text comes out
// as numbers.
void to_json(nlohmann::json& j, const Color& c) { j = nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace engine
