#pragma once
// The remote-config definition classes and their static fields (name, type, address), in
// registration order and field declaration order; it stands in for run-time type inspection.
// A definition class registers itself in its module's Register...() function:
//   RemoteConfigRegistry::RegisterClass("RemoteConfigs")
//       .Field("TargetFrameRate", &RemoteConfigs::TargetFrameRate)
//       .Field("PerformanceMinFPS", &RemoteConfigs::PerformanceMinFPS);
// Only registered fields are reachable, and a write must have the field's exact type.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

// In the order of the alternatives of RemoteConfigValue.
enum class RemoteConfigType {
  Bool,
  Int,
  Long,
  Float,
  Double,
  String,
  BoolArray,
  IntArray,
  LongArray,
  FloatArray,
  DoubleArray,
  StringArray
};

using RemoteConfigValue =
    std::variant<bool, int32_t, int64_t, float, double, std::string, std::vector<bool>, std::vector<int32_t>,
                 std::vector<int64_t>, std::vector<float>, std::vector<double>, std::vector<std::string>>;

// "Bool", "IntArray", ...
const char* ToString(RemoteConfigType type);
bool IsArray(RemoteConfigType type);
inline RemoteConfigType TypeOf(const RemoteConfigValue& value) {
  return static_cast<RemoteConfigType>(value.index());
}

namespace detail {
template <class T, class... Ts>
constexpr size_t AlternativeIndex(std::variant<Ts...>*) {
  constexpr bool same[] = {std::is_same_v<T, Ts>...};
  for (size_t i = 0; i < sizeof...(Ts); ++i)
    if (same[i]) return i;
  return sizeof...(Ts);
}
template <class T>
inline constexpr size_t kRemoteConfigIndex = AlternativeIndex<T>(static_cast<RemoteConfigValue*>(nullptr));
}  // namespace detail

// The remote-config type of a C++ field type; only the types of RemoteConfigValue are allowed.
template <class T>
constexpr RemoteConfigType RemoteConfigTypeOf() {
  static_assert(
      detail::kRemoteConfigIndex<T> < std::variant_size_v<RemoteConfigValue>,
      "remote-config fields are bool, int32_t, int64_t, float, double, std::string or vectors of them");
  return static_cast<RemoteConfigType>(detail::kRemoteConfigIndex<T>);
}

struct RemoteConfigField {
  std::string className;
  std::string name;
  RemoteConfigType type;
  void* address;
  RemoteConfigValue initial;  // the value when the field was registered: the code's default

  // The field's current value.
  RemoteConfigValue Get() const;
  // Writes value; false (nothing written) when its type is not the field's.
  bool Set(const RemoteConfigValue& value) const;
  // The field as a T, or null when it is not one.
  template <class T>
  T* As() const {
    return type == RemoteConfigTypeOf<T>() ? static_cast<T*>(address) : nullptr;
  }
};

struct RemoteConfigClass {
  std::string name;
  std::vector<RemoteConfigField> fields;
};

class RemoteConfigRegistry {
 public:
  class ClassBuilder {
   public:
    // Adds the next field, in declaration order.
    template <class T>
    // NOLINTNEXTLINE(performance-unnecessary-value-param): moved from; the check misses it in templates.
    ClassBuilder& Field(std::string name, T* address) {
      AddField(_index, std::move(name), RemoteConfigTypeOf<T>(), address);
      return *this;
    }

   private:
    friend class RemoteConfigRegistry;
    explicit ClassBuilder(size_t index) : _index(index) {}
    size_t _index;
  };

  // Starts (or restarts, forgetting its fields) the definition class of this name.
  static ClassBuilder RegisterClass(std::string className);
  static const std::vector<RemoteConfigClass>& Classes();
  // Every field of every class: classes in registration order, fields in declaration order.
  // Two classes may use the same field name; both fields are listed.
  static std::vector<const RemoteConfigField*> Fields();
  // The first field with this name, or null.
  static const RemoteConfigField* Find(std::string_view name);
  // The first field of this name's value, or none.
  static std::optional<RemoteConfigValue> Get(std::string_view name);
  // Writes every field of this name; false when there is none or a type differs (a field whose
  // type differs keeps its value).
  static bool Set(std::string_view name, const RemoteConfigValue& value);
  // Puts every field back to its value when it was registered. The fields are process-wide
  // statics read directly by their callers, so no world owns them; a test world starts from them.
  static void RestoreInitialValues();
  // Forgets every class.
  static void Clear();

 private:
  static void AddField(size_t classIndex, std::string name, RemoteConfigType type, void* address);
};

}  // namespace engine
