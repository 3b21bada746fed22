#pragma once
// The one way authored JSON is read: settings assets, templates, controllers. Every number is
// read with a range; a value that cannot be used is an error naming the file and the field path
// ("Levels/Level03.json: field 'spawner.count': 1000000000 is out of range [0, 200]"),
// and the target keeps the value it had (its default). Reading carries on after an error.
//
//   missing or null  -> nothing happens (the default stays), no message
//   wrong type       -> Error, the default stays
//   out of range     -> Error, the default stays (integers: fractions are wrong, 3.0 is 3)
//   object expected, array expected -> Error, read as empty
//
// A settings asset also warns about keys its type never asked for (a misspelt key), see
// WarnUnknownKeys. Messages never quote text values (a text can be a secret); names in them are
// cut short.
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

struct IntRange {
  int64_t min;
  int64_t max;
};
struct FloatRange {
  double min;
  double max;
};

// Common ranges; counts take an upper bound that fits what they count.
namespace JsonRange {
inline constexpr FloatRange kFinite{-FLT_MAX, FLT_MAX};
inline constexpr FloatRange kNonNegative{0.0, FLT_MAX};  // durations, sizes, speeds
inline constexpr FloatRange kUnit{0.0, 1.0};
inline constexpr FloatRange kSeconds{0.0, 86400.0};              // durations and delays: up to a day
inline constexpr FloatRange kWorldPlace{-100000.0, 100000.0};    // world positions and offsets
inline constexpr FloatRange kWorldSize{0.0, 10000.0};            // world scales and sizes
inline constexpr FloatRange kDegrees{-3600.0, 3600.0};           // Euler angles
inline constexpr FloatRange kAnchor{-10.0, 10.0};                // UI anchors and pivots
inline constexpr FloatRange kCanvasLength{-100000.0, 100000.0};  // UI positions and sizes
constexpr IntRange Count(int64_t max) { return {0, max}; }
}  // namespace JsonRange

// Where a reader's messages go and how many there were.
struct JsonReport {
  std::string file;
  int errors = 0;
  int warnings = 0;
};

class JsonReader {
 public:
  // Reads data from file (named in every message); the reader shares its report with every
  // reader taken from it.
  JsonReader(const nlohmann::json& data, std::string file);
  // Reads data of the template being built (Templates names the file), or "<data>" outside one.
  explicit JsonReader(const nlohmann::json& data);

  // Sets the file that JsonReader(data) names while a template is built; nests.
  class FileScope {
   public:
    explicit FileScope(std::string file);
    ~FileScope();
    FileScope(const FileScope&) = delete;
    FileScope& operator=(const FileScope&) = delete;
  };

  // The member key of this object (missing when absent, null, or when this is no object).
  JsonReader Field(std::string_view key) const;
  // The elements of this array, at most maxCount (more is an error and the rest is dropped).
  // An object or another value where a list is expected is an error: no elements.
  std::vector<JsonReader> Elements(size_t maxCount) const;
  // True when there is nothing to read (absent or null).
  bool IsMissing() const { return _node == nullptr; }
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  // This value as an object to read fields from: missing reads as an empty object without a
  // message; another type is an error and reads as empty.
  JsonReader Object() const;
  // The raw value (null when missing), for handing to another builder.
  const nlohmann::json& Json() const;
  const std::string& path() const { return _path; }
  const JsonReport& report() const;

  // Reads this value into out; returns true when out was set.
  bool Get(bool& out) const;
  // A text of at most maxLength bytes (a longer one is an error).
  bool Get(std::string& out, size_t maxLength = SIZE_MAX) const;
  bool Get(int32_t& out, IntRange range) const;
  bool Get(int64_t& out, IntRange range) const;
  bool Get(float& out, FloatRange range = JsonRange::kFinite) const;
  bool Get(double& out, FloatRange range = JsonRange::kFinite) const;
  // [x, y(, z(, w))] or {"x": …, …} (absent members keep their value).
  bool Get(Vector2& out, FloatRange range = JsonRange::kFinite) const;
  bool Get(Vector3& out, FloatRange range = JsonRange::kFinite) const;
  bool Get(Vector4& out, FloatRange range = JsonRange::kFinite) const;
  // [r, g, b(, a)], {"r": …, …} or "#RRGGBB(AA)"; each channel within range.
  bool Get(Color& out, FloatRange range = JsonRange::kFinite) const;
  bool Get(std::vector<std::string>& out, size_t maxCount) const;
  bool Get(std::vector<int32_t>& out, size_t maxCount, IntRange range) const;
  bool Get(std::vector<float>& out, size_t maxCount, FloatRange range = JsonRange::kFinite) const;
  // One of names (the enumerator's name), or the number of one of them; out gets its value.
  template <class E>
  bool GetEnum(E& out, std::span<const std::pair<const char*, E>> names) const {
    std::vector<std::string_view> texts;
    std::vector<int64_t> numbers;
    texts.reserve(names.size());
    for (const auto& n : names) {
      texts.emplace_back(n.first);
      numbers.push_back(static_cast<int64_t>(n.second));
    }
    const int index = EnumIndex(texts, numbers);
    if (index < 0) return false;
    out = names[static_cast<size_t>(index)].second;
    return true;
  }

  // Field(key).Get(out, …): the usual way to read a member.
  template <class T, class... Extra>
  bool Read(std::string_view key, T& out, Extra&&... extra) const {
    return Field(key).Get(out, std::forward<Extra>(extra)...);
  }
  template <class E, size_t N>
  bool ReadEnum(std::string_view key, E& out, const std::pair<const char*, E> (&names)[N]) const {
    return Field(key).GetEnum(out, std::span<const std::pair<const char*, E>>(names));
  }
  // Reads a nested settings struct through its ReadFields(const JsonReader&, T&).
  template <class T>
  void ReadObject(std::string_view key, T& out) const {
    const JsonReader child = Field(key).Object();
    if (!child.IsMissing()) ReadFields(child, out);
  }

  // An error or warning about this value, named by its path.
  void Error(std::string_view reason) const;
  void Warning(std::string_view reason) const;
  // Warns about every member of each object read through this reader's report that was never
  // asked for (Field); for settings assets, whose types know all their keys.
  void WarnUnknownKeys() const;

 private:
  struct Shared;
  JsonReader(const nlohmann::json* node, std::string path, std::shared_ptr<Shared> shared);
  int EnumIndex(std::span<const std::string_view> names, std::span<const int64_t> numbers) const;
  bool GetFloats(float* const* out, const char* const* names, size_t count, size_t minimum,
                 FloatRange range) const;
  bool Number(double& out) const;
  bool CheckRange(double value, FloatRange range) const;

  const nlohmann::json* _node = nullptr;
  std::string _path;
  std::shared_ptr<Shared> _shared;
};

}  // namespace engine
