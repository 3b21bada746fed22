/*
 * Reads authored JSON with a check on each value, logging what is wrong by file and field path and
 * letting the caller carry on. A JsonReader is a pointer to a node, its path and a Shared block;
 * Field and Elements make readers for the parts, which pass the same block on. A null pointer
 * means missing, and the Get functions answer that with false and no message. The block counts
 * errors and warnings and remembers which keys were asked for, so WarnUnknownKeys belongs after
 * all the reading.
 */
#include "engine/data/json_reader.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::json;

// The names set by the FileScopes now alive, innermost last. The list is shared by the whole
// process without a lock, so scopes have to stay on one thread.
std::vector<std::string>& FileStack() {
  static std::vector<std::string> files;
  return files;
}

std::string CurrentFile() { return FileStack().empty() ? std::string("<data>") : FileStack().back(); }

// "keys" under "curve" gives curve.keys; at the root the key stands alone, without a leading dot.
std::string JoinKey(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The node must not be null; callers deal with a missing value first.
const char* TypeName(const json* node) { return node->type_name(); }

// A number for a message: short, never a text.
std::string NumberText(double v) { return fmt::format("{}", v); }

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

}  // namespace

// The report and the keys asked of each object, shared by a reader and the readers taken from it.
struct JsonReader::Shared {
  // The keys asked of one object, each held once, and the path by which it was first reached.
  struct Asked {
    std::string path;
    std::vector<std::string> keys;
  };
  std::shared_ptr<JsonReport> report = std::make_shared<JsonReport>();
  // Maps an object's address to its place in objects, so two readers on the same object add to one
  // entry.
  std::unordered_map<const json*, size_t> index;
  // Kept in the order of first asking, so the warnings come out in that order and not in the hash
  // map's.
  std::vector<std::pair<const json*, Asked>> objects;

  void Ask(const json* object, const std::string& path, std::string_view key) {
    // objects.size() is the place a new entry is about to take. For an object already known,
    // try_emplace changes nothing and returns the existing place.
    auto [it, added] = index.try_emplace(object, objects.size());
    if (added) objects.push_back({object, Asked{path, {}}});
    auto& keys = objects[it->second].second.keys;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.emplace_back(key);
  }
};

// A reader made without a file name takes the innermost scope's. Scopes nest, and the end of one
// brings back the name before it.
JsonReader::FileScope::FileScope(std::string file) { FileStack().push_back(std::move(file)); }
JsonReader::FileScope::~FileScope() { FileStack().pop_back(); }

// The data is held by address and not copied, so it must outlive this reader and every reader
// taken from it.
JsonReader::JsonReader(const json& data, std::string file)
    : _node(data.is_null() ? nullptr : &data), _shared(std::make_shared<Shared>()) {
  _shared->report->file = std::move(file);
}

JsonReader::JsonReader(const json& data) : JsonReader(data, CurrentFile()) {}

// A JSON null is stored as a null pointer, so "speed": null reads exactly like an absent speed.
JsonReader::JsonReader(const json* node, std::string path, std::shared_ptr<Shared> shared)
    : _node(node != nullptr && node->is_null() ? nullptr : node),
      _path(std::move(path)),
      _shared(std::move(shared)) {}

// Does not fail: an absent key, or a field of something that is no object, gives a missing reader
// that still knows its full path. Calls can therefore be chained without a test at each step.
JsonReader JsonReader::Field(std::string_view key) const {
  std::string path = JoinKey(_path, key);
  if (_node == nullptr || !_node->is_object()) return JsonReader(nullptr, std::move(path), _shared);
  // Noted before the lookup, whether or not the key is there.
  _shared->Ask(_node, _path, key);
  const auto it = _node->find(key);
  return JsonReader(it == _node->end() ? nullptr : &*it, std::move(path), _shared);
}

std::vector<JsonReader> JsonReader::Elements(size_t maxCount) const {
  std::vector<JsonReader> out;
  if (_node == nullptr) return out;
  if (!_node->is_array()) {
    Error(fmt::format("must be a list, but is {}", TypeName(_node)));
    return out;
  }
  // Too long a list is an error, yet its start is still used: 300 entries with a limit of 256 log
  // one error and return 256 readers.
  if (_node->size() > maxCount)
    Error(fmt::format("has {} entries, more than the {} allowed; the rest is ignored", _node->size(),
                      maxCount));
  const size_t n = std::min(_node->size(), maxCount);
  out.reserve(n);
  for (size_t i = 0; i < n; ++i)
    out.push_back(JsonReader(&(*_node)[i], fmt::format("{}[{}]", _path, i), _shared));
  return out;
}

bool JsonReader::IsObject() const { return _node != nullptr && _node->is_object(); }
bool JsonReader::IsArray() const { return _node != nullptr && _node->is_array(); }
bool JsonReader::IsString() const { return _node != nullptr && _node->is_string(); }
bool JsonReader::IsNumber() const { return _node != nullptr && _node->is_number(); }

// A missing value passes through without a message. A value of another kind is reported once here
// and then turned into a missing one, so the reads that follow stay quiet.
JsonReader JsonReader::Object() const {
  if (_node != nullptr && !_node->is_object()) {
    Error(fmt::format("must be an object, but is {}", TypeName(_node)));
    return JsonReader(nullptr, _path, _shared);
  }
  return *this;
}

const JsonReport& JsonReader::report() const { return *_shared->report; }

const json& JsonReader::Json() const {
  // Static, so that the reference returned for a missing value stays valid.
  static const json kNull;
  return _node != nullptr ? *_node : kNull;
}

// The count goes to the shared report, so an error found deep in the tree also shows in the
// report() of the root reader.
void JsonReader::Error(std::string_view reason) const {
  ++_shared->report->errors;
  if (_path.empty())
    Log::Error("{}: {}", _shared->report->file, reason);
  else
    Log::Error("{}: field '{}': {}", _shared->report->file, _path, reason);
}

void JsonReader::Warning(std::string_view reason) const {
  ++_shared->report->warnings;
  if (_path.empty())
    Log::Warning("{}: {}", _shared->report->file, reason);
  else
    Log::Warning("{}: field '{}': {}", _shared->report->file, _path, reason);
}

// A key counts as unknown until Field has asked for it, so calling this too early reports good
// fields. Objects that were never asked for a key are not searched: an unread field that holds a
// whole object gives one warning, not one for each of its members.
void JsonReader::WarnUnknownKeys() const {
  for (const auto& [object, asked] : _shared->objects) {
    for (const auto& [key, value] : object->items()) {
      if (std::find(asked.keys.begin(), asked.keys.end(), key) != asked.keys.end()) continue;
      // Counted and logged directly because Warning would name this reader's path, while the key
      // belongs to asked.path.
      ++_shared->report->warnings;
      Log::Warning("{}: unknown field '{}' (not read; misspelt?)", _shared->report->file,
                   ShortName(JoinKey(asked.path, key)));
    }
  }
}

// The pattern of all the Get functions: a missing value returns false in silence, a value of the
// wrong kind returns false with an error, and out is written only when the result is true.
bool JsonReader::Get(bool& out) const {
  if (_node == nullptr) return false;
  if (!_node->is_boolean()) {
    Error(fmt::format("must be true or false, but is {}", TypeName(_node)));
    return false;
  }
  out = _node->get<bool>();
  return true;
}

bool JsonReader::Get(std::string& out, size_t maxLength) const {
  if (_node == nullptr) return false;
  if (!_node->is_string()) {
    Error(fmt::format("must be a text, but is {}", TypeName(_node)));
    return false;
  }
  const auto& text = _node->get_ref<const std::string&>();
  // The limit is in bytes, so a letter outside ASCII counts more than once. The message gives the
  // length and not the text.
  if (text.size() > maxLength) {
    Error(fmt::format("a text of {} bytes is longer than the {} allowed", text.size(), maxLength));
    return false;
  }
  out = text;
  return true;
}

// Needs a node that is not null; Get(double&) tests for that before it calls.
bool JsonReader::Number(double& out) const {
  if (!_node->is_number()) {
    Error(fmt::format("must be a number, but is {}", TypeName(_node)));
    return false;
  }
  out = _node->get<double>();
  return true;
}

bool JsonReader::CheckRange(double value, FloatRange range) const {
  // Both bounds are allowed values. isfinite is a test of its own so that an infinity fails even
  // where the range has infinite bounds.
  if (std::isfinite(value) && value >= range.min && value <= range.max) return true;
  Error(fmt::format("{} is out of range [{}, {}]", NumberText(value), NumberText(range.min),
                    NumberText(range.max)));
  return false;
}

bool JsonReader::Get(int64_t& out, IntRange range) const {
  if (_node == nullptr) return false;
  int64_t v = 0;
  // nlohmann stores a parsed integer as unsigned when it has no minus sign, as signed when it has
  // one, and a number with a point or an exponent as a double. Each kind needs its own way to
  // int64_t.
  if (_node->is_number_unsigned()) {
    const uint64_t u = _node->get<uint64_t>();
    // Compared while still unsigned: with a range.max of 100, 2^63 fails here, before the cast
    // could make it negative.
    if (u > static_cast<uint64_t>(range.max)) {
      Error(fmt::format("{} is out of range [{}, {}]", u, range.min, range.max));
      return false;
    }
    v = static_cast<int64_t>(u);
  } else if (_node->is_number_integer()) {
    v = _node->get<int64_t>();
  } else if (_node->is_number_float()) {
    // 1e3 arrives here and reads as 1000, while 2.5 is refused.
    const double d = _node->get<double>();
    // Whole numbers written as 3.0 are accepted; the range test keeps the cast defined.
    if (std::trunc(d) != d) {
      Error(fmt::format("must be a whole number, but is {}", NumberText(d)));
      return false;
    }
    if (!(d >= static_cast<double>(range.min) && d <= static_cast<double>(range.max))) {
      Error(fmt::format("{} is out of range [{}, {}]", NumberText(d), range.min, range.max));
      return false;
    }
    v = static_cast<int64_t>(d);
  } else {
    Error(fmt::format("must be a number, but is {}", TypeName(_node)));
    return false;
  }
  // The branch for signed integers has tested neither bound yet, and the unsigned one only the
  // upper.
  if (v < range.min || v > range.max) {
    Error(fmt::format("{} is out of range [{}, {}]", v, range.min, range.max));
    return false;
  }
  out = v;
  return true;
}

bool JsonReader::Get(int32_t& out, IntRange range) const {
  // Narrowing the range first keeps the cast below from losing digits: with a maximum of
  // 5000000000, the value 3000000000 is an error that names 2147483647 as the limit.
  range.min = std::max<int64_t>(range.min, INT32_MIN);
  range.max = std::min<int64_t>(range.max, INT32_MAX);
  int64_t v = 0;
  if (!Get(v, range)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool JsonReader::Get(double& out, FloatRange range) const {
  double v = 0.0;
  if (_node == nullptr || !Number(v) || !CheckRange(v, range)) return false;
  out = v;
  return true;
}

bool JsonReader::Get(float& out, FloatRange range) const {
  // The same narrowing for float: 1e39 fits a double but is refused here, where the cast could not
  // represent it.
  range.min = std::max(range.min, -static_cast<double>(FLT_MAX));
  range.max = std::min(range.max, static_cast<double>(FLT_MAX));
  double v = 0.0;
  if (!Get(v, range)) return false;
  out = static_cast<float>(v);
  return true;
}

bool JsonReader::GetFloats(float* const* out, const char* const* names, size_t count, size_t minimum,
                           FloatRange range) const {
  if (_node == nullptr) return false;
  // Works on a copy that starts with the targets' present values and is written back only at the
  // end. A bad third component thus leaves all of them unchanged, and a component that is absent
  // keeps its value. count can be at most 4, the size of this array.
  float values[4];
  for (size_t i = 0; i < count; ++i) values[i] = *out[i];
  if (_node->is_array()) {
    if (_node->size() < minimum || _node->size() > count) {
      Error(minimum == count ? fmt::format("must be a list of {} numbers, but has {}", count, _node->size())
                             : fmt::format("must be a list of {} to {} numbers, but has {}", minimum, count,
                                           _node->size()));
      return false;
    }
    for (size_t i = 0; i < _node->size(); ++i)
      if (!JsonReader(&(*_node)[i], fmt::format("{}[{}]", _path, i), _shared).Get(values[i], range))
        return false;
  } else if (_node->is_object()) {
    // Get also returns false for a missing member, so absence is tested first. {"y": 2} read into
    // (1, 1, 1) gives (1, 2, 1). Asking through Field also marks the names as known for
    // WarnUnknownKeys.
    for (size_t i = 0; i < count; ++i)
      if (!Field(names[i]).IsMissing() && !Field(names[i]).Get(values[i], range)) return false;
  } else {
    Error(fmt::format("must be a list of numbers, but is {}", TypeName(_node)));
    return false;
  }
  for (size_t i = 0; i < count; ++i) *out[i] = values[i];
  return true;
}

bool JsonReader::Get(Vector2& out, FloatRange range) const {
  float* const targets[] = {&out.x, &out.y};
  return GetFloats(targets, kXyzw, 2, 2, range);
}

bool JsonReader::Get(Vector3& out, FloatRange range) const {
  float* const targets[] = {&out.x, &out.y, &out.z};
  return GetFloats(targets, kXyzw, 3, 3, range);
}

bool JsonReader::Get(Vector4& out, FloatRange range) const {
  float* const targets[] = {&out.x, &out.y, &out.z, &out.w};
  return GetFloats(targets, kXyzw, 4, 4, range);
}

bool JsonReader::Get(Color& out, FloatRange range) const {
  if (_node == nullptr) return false;
  if (_node->is_string()) {
    // Parsed into a local, so that out is untouched when the text is no colour.
    Color parsed;
    if (!Color::TryParseHtml(_node->get_ref<const std::string&>().c_str(), parsed)) {
      Error("must be a colour (#RRGGBB or #RRGGBBAA)");
      return false;
    }
    out = parsed;
    return true;
  }
  float* const targets[] = {&out.r, &out.g, &out.b, &out.a};
  // Three numbers are enough; alpha then keeps the value it had in out.
  return GetFloats(targets, kRgba, 4, 3, range);
}

bool JsonReader::Get(std::vector<std::string>& out, size_t maxCount) const {
  if (_node == nullptr) return false;
  std::vector<std::string> items;
  // Called before the IsArray test because Elements is what reports a value that is no list; the
  // test only settles the return value.
  const auto elements = Elements(maxCount);
  if (!IsArray()) return false;
  for (const auto& e : elements) {
    std::string item;
    // A bad entry is reported under its own index and left out while the rest is kept: ["a", 3,
    // "b"] gives a and b and still returns true.
    if (!e.Get(item)) continue;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return true;
}

bool JsonReader::Get(std::vector<int32_t>& out, size_t maxCount, IntRange range) const {
  if (_node == nullptr) return false;
  std::vector<int32_t> items;
  const auto elements = Elements(maxCount);
  if (!IsArray()) return false;
  for (const auto& e : elements) {
    int32_t item = 0;
    // Entries left out close the gap, so a position in the result need not match the one in the
    // file: [1, 2.5, 3] gives 1 and 3.
    if (e.Get(item, range)) items.push_back(item);
  }
  out = std::move(items);
  return true;
}

bool JsonReader::Get(std::vector<float>& out, size_t maxCount, FloatRange range) const {
  if (_node == nullptr) return false;
  std::vector<float> items;
  const auto elements = Elements(maxCount);
  if (!IsArray()) return false;
  for (const auto& e : elements) {
    float item = 0.0f;
    if (e.Get(item, range)) items.push_back(item);
  }
  // Replaces the old contents as a whole; an empty list in the file empties out.
  out = std::move(items);
  return true;
}

// Returns a position in numbers or in names, depending on how the value was written, so the two
// spans must list the same choices in the same order. -1 means missing, which is silent, or
// unknown, which is reported.
int JsonReader::EnumIndex(std::span<const std::string_view> names, std::span<const int64_t> numbers) const {
  if (_node == nullptr) return -1;
  if (_node->is_number_integer()) {
    const int64_t value =
        _node->is_number_unsigned() && _node->get<uint64_t>() > INT64_MAX ? -1 : _node->get<int64_t>();
    for (size_t i = 0; i < numbers.size(); ++i)
      if (numbers[i] == value) return static_cast<int>(i);
    Error(fmt::format("unknown value {}", _node->dump()));
    return -1;
  }
  if (!_node->is_string()) {
    Error(fmt::format("must be a name, but is {}", TypeName(_node)));
    return -1;
  }
  const std::string& text = _node->get_ref<const std::string&>();
  // The match is exact, including case: "loop" does not find "Loop".
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  std::string known;
  // Joins the accepted names for the message, for example "Clamp, Loop, PingPong".
  for (const auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  Error(fmt::format("unknown value '{}' (one of {})", ShortName(text), known));
  return -1;
}

}  // namespace engine
