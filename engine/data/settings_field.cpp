/*
 * Supplies the error type and the non-template helpers for reading JSON into structs. Helpers
 * throw with an empty path, and the templates that call them catch the error and add field names
 * and indexes from the inside out.
 */
#include "engine/data/settings_field.h"

#include <cmath>

namespace engine {

// The base is built first, so the message uses path and reason before they are moved from.
SettingsFieldError::SettingsFieldError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : "field '" + path + "': " + reason),
      _path(std::move(path)),
      _reason(std::move(reason)) {}

void RequireObject(const nlohmann::json& j) {
  if (!j.is_object())
    throw SettingsFieldError("", std::string("type must be object, but is ") + j.type_name());
}

namespace detail {

std::string JsonReason(const std::exception& e) {
  std::string text = e.what();
  if (text.rfind("[json.exception.", 0) == 0) {
    const size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// An index attaches directly, a name after a dot: "spawns" and "[2].position" give
// "spawns[2].position".
std::string JoinPath(const std::string& head, const std::string& tail) {
  if (tail.empty()) return head;
  if (tail.front() == '[') return head + tail;
  return head + "." + tail;
}

void ReadInteger(const nlohmann::json& j, int64_t min, int64_t max, int64_t& out) {
  int64_t v = 0;
  // is_number_integer() is also true for unsigned numbers, hence the second test.
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    v = j.get<int64_t>();
  } else if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(max))
      throw SettingsFieldError("", "integer " + j.dump() + " is out of range");
    v = static_cast<int64_t>(u);
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    // Whole numbers written as 3.0 are accepted; the range test keeps the cast defined.
    if (std::trunc(d) != d) throw SettingsFieldError("", "type must be integer, but is " + j.dump());
    // -2^63 fits an int64_t but 2^63 does not, so only the lower bound is inclusive. Infinity
    // passes the trunc test and is refused here.
    if (!(d >= -0x1p63 && d < 0x1p63))
      throw SettingsFieldError("", "integer " + j.dump() + " is out of range");
    v = static_cast<int64_t>(d);
  } else {
    throw SettingsFieldError("", std::string("type must be number, but is ") + j.type_name());
  }
  if (v < min || v > max) throw SettingsFieldError("", "integer " + j.dump() + " is out of range");
  out = v;
}

}  // namespace detail
}  // namespace engine
