/*
 * Keeps a process-wide list of classes and their fields, each field a type tag plus the address of
 * a variable, so that values can be read and written by name. Registration runs through AddField,
 * which also reads the variable once to keep its starting value. Later reads pick a function from
 * a table by the type tag, and writes check the tag and then store through the address. Both
 * depend on the enum and the variant listing their types in the same order.
 */
#include "engine/data/remote_config_registry.h"

#include <array>
#include <utility>

namespace engine {
namespace {

std::vector<RemoteConfigClass>& AllClasses() {
  static std::vector<RemoteConfigClass> classes;
  return classes;
}

// The cast holds because ClassBuilder::Field derives the tag from the pointer's own type.
template <size_t I>
RemoteConfigValue ReadAt(const void* address) {
  using T = std::variant_alternative_t<I, RemoteConfigValue>;
  return RemoteConfigValue(std::in_place_index<I>, *static_cast<const T*>(address));
}

template <size_t... I>
constexpr auto MakeReaders(std::index_sequence<I...>) {
  return std::array<RemoteConfigValue (*)(const void*), sizeof...(I)>{&ReadAt<I>...};
}

// Entry i reads alternative i: Int is 1, so kReaders[1] reads an int32_t.
constexpr auto kReaders = MakeReaders(std::make_index_sequence<std::variant_size_v<RemoteConfigValue>>());

}  // namespace

const char* ToString(RemoteConfigType type) {
  static constexpr const char* kNames[] = {"Bool",      "Int",        "Long",        "Float",
                                           "Double",    "String",     "BoolArray",   "IntArray",
                                           "LongArray", "FloatArray", "DoubleArray", "StringArray"};
  const auto i = static_cast<size_t>(type);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// Relies on the enum listing the arrays after all scalars: String is 5, BoolArray is 6.
bool IsArray(RemoteConfigType type) { return type >= RemoteConfigType::BoolArray; }

RemoteConfigValue RemoteConfigField::Get() const { return kReaders[static_cast<size_t>(type)](address); }

bool RemoteConfigField::Set(const RemoteConfigValue& value) const {
  if (TypeOf(value) != type) return false;
  std::visit([this](const auto& v) { *static_cast<std::decay_t<decltype(v)>*>(address) = v; }, value);
  return true;
}

// The builder holds an index because a later push_back may move the classes in memory. A name
// registered again keeps its old position.
RemoteConfigRegistry::ClassBuilder RemoteConfigRegistry::RegisterClass(std::string className) {
  auto& classes = AllClasses();
  for (size_t i = 0; i < classes.size(); ++i)
    if (classes[i].name == className) {
      classes[i].fields.clear();
      return ClassBuilder(i);
    }
  classes.push_back({std::move(className), {}});
  return ClassBuilder(classes.size() - 1);
}

void RemoteConfigRegistry::AddField(size_t classIndex, std::string name, RemoteConfigType type,
                                    void* address) {
  RemoteConfigClass& c = AllClasses()[classIndex];
  c.fields.push_back({c.name, std::move(name), type, address, kReaders[static_cast<size_t>(type)](address)});
}

const std::vector<RemoteConfigClass>& RemoteConfigRegistry::Classes() { return AllClasses(); }

// The pointers lead into the registry's own vectors, so use them before the next registration or
// Clear().
std::vector<const RemoteConfigField*> RemoteConfigRegistry::Fields() {
  std::vector<const RemoteConfigField*> out;
  for (const auto& c : AllClasses())
    for (const auto& f : c.fields) out.push_back(&f);
  return out;
}

const RemoteConfigField* RemoteConfigRegistry::Find(std::string_view name) {
  for (const auto& c : AllClasses())
    for (const auto& f : c.fields)
      if (f.name == name) return &f;
  return nullptr;
}

std::optional<RemoteConfigValue> RemoteConfigRegistry::Get(std::string_view name) {
  const RemoteConfigField* f = Find(name);
  if (f == nullptr) return std::nullopt;
  return f->Get();
}

bool RemoteConfigRegistry::Set(std::string_view name, const RemoteConfigValue& value) {
  bool any = false, allTyped = true;
  for (const auto& c : AllClasses())
    for (const auto& f : c.fields)
      if (f.name == name) {
        any = true;
        // f.Set stands left of && so that it runs even after a mismatch. With an Int and a Float
        // field of one name, an int32_t value is written to the first and the result is false.
        allTyped = f.Set(value) && allTyped;
      }
  return any && allTyped;
}

void RemoteConfigRegistry::RestoreInitialValues() {
  for (const auto& c : AllClasses())
    for (const auto& f : c.fields) f.Set(f.initial);
}

void RemoteConfigRegistry::Clear() { AllClasses().clear(); }

}  // namespace engine
