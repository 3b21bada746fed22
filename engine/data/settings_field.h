#pragma once
// Reading authored JSON into typed structs: a field absent from the data keeps the struct's code
// default; a field of the wrong type throws a SettingsFieldError that names it ("speed",
// "spawns[2].position"). Declare a struct's fields once with ENGINE_SETTINGS(Type, field, ...) at
// the struct's namespace scope; nested structs and vectors of them name the full path.
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class SettingsFieldError : public std::runtime_error {
 public:
  SettingsFieldError(std::string path, std::string reason);
  const std::string& path() const { return _path; }
  const std::string& reason() const { return _reason; }

 private:
  std::string _path;
  std::string _reason;
};

namespace detail {
// The message of a json exception without its "[json.exception.xxx.nnn] " prefix.
std::string JsonReason(const std::exception& e);
std::string JoinPath(const std::string& head, const std::string& tail);
void ReadInteger(const nlohmann::json& j, int64_t min, int64_t max, int64_t& out);

template <class T>
void ReadValue(const nlohmann::json& j, T& out);

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
void ReadVector(const nlohmann::json& j, T& out) {
  if (!j.is_array()) throw SettingsFieldError("", std::string("type must be array, but is ") + j.type_name());
  T items(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      typename T::value_type item{};
      ReadValue(j[i], item);
      items[i] = std::move(item);
    } catch (const SettingsFieldError& e) {
      throw SettingsFieldError(JoinPath("[" + std::to_string(i) + "]", e.path()), e.reason());
    }
  }
  out = std::move(items);
}

template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
  if constexpr (IsVector<T>::value) {
    ReadVector(j, out);
  } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
    // Checked by hand: nlohmann truncates fractions and wraps out-of-range values silently.
    int64_t v = 0;
    ReadInteger(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                std::is_unsigned_v<T> && sizeof(T) >= 8 ? std::numeric_limits<int64_t>::max()
                                                        : static_cast<int64_t>(std::numeric_limits<T>::max()),
                v);
    out = static_cast<T>(v);
  } else {
    try {
      j.get_to(out);
    } catch (const SettingsFieldError&) {
      throw;
    } catch (const nlohmann::json::exception& e) {
      throw SettingsFieldError("", JsonReason(e));
    }
  }
}
}  // namespace detail

// Throws unless j is a JSON object (the shape of every settings struct).
void RequireObject(const nlohmann::json& j);

// Reads j[name] into out when present (and not null); otherwise out keeps its value.
template <class T>
void ReadSetting(const nlohmann::json& j, const char* name, T& out) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    detail::ReadValue(*it, out);
  } catch (const SettingsFieldError& e) {
    throw SettingsFieldError(detail::JoinPath(name, e.path()), e.reason());
  }
}

}  // namespace engine

#define ENGINE_SETTINGS_READ_FIELD(field) \
  ::engine::ReadSetting(engine_settings_json, #field, engine_settings_out.field);

// Defines from_json(json, Type&) reading the named fields with ReadSetting.
#define ENGINE_SETTINGS(Type, ...)                                                               \
  inline void from_json(const nlohmann::json& engine_settings_json, Type& engine_settings_out) { \
    ::engine::RequireObject(engine_settings_json);                                               \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_SETTINGS_READ_FIELD, __VA_ARGS__))           \
  }
