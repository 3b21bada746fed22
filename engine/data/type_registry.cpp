/*
 * Keeps one list of registered types for the whole process and searches it front to back. Name,
 * base and constructor signature together identify an entry, so one type can have several. The
 * header's templates erase the factory's type on the way in and cast it back once FindFactory has
 * matched the signature.
 */
#include "engine/data/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string Readable(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence the free; on failure the raw name is
  // used.
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && text ? text : type.name();
  std::free(text);
  return out;
}

}  // namespace

std::vector<TypeRegistry::Entry>& TypeRegistry::Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void TypeRegistry::Add(Entry entry) {
  auto& entries = Entries();
  for (auto& e : entries)
    if (e.fullName == entry.fullName && e.base == entry.base && e.signature == entry.signature) {
      e = std::move(entry);
      return;
    }
  entries.push_back(std::move(entry));
}

// The factory stays owned by its entry, so the pointer is good only until that entry is replaced
// or cleared.
const void* TypeRegistry::FindFactory(std::string_view fullName, std::type_index base,
                                      std::type_index signature) {
  bool named = false, isBase = false;
  for (const auto& e : Entries()) {
    if (e.fullName != fullName) continue;
    named = true;
    if (e.base != base) continue;
    isBase = true;
    if (e.signature == signature) return e.factory.get();
  }
  if (named && !isBase)
    Log::Error("TypeRegistry::Create(): {} is not a {}", fullName, Readable(base));
  else if (named)
    Log::Error("TypeRegistry::Create(): {} has no constructor taking the given arguments", fullName);
  return nullptr;
}

// A type registered under several names reports the first. The view points into the list and holds
// only until the list changes.
std::string_view TypeRegistry::NameOfType(std::type_index type) {
  for (const auto& e : Entries())
    if (e.type == type) return e.fullName;
  return {};
}

std::vector<std::string> TypeRegistry::NamesWithBase(std::type_index base) {
  std::vector<std::string> names;
  // A type with two constructors registered for this base has two entries but is listed once.
  for (const auto& e : Entries())
    if (e.base == base && std::find(names.begin(), names.end(), e.fullName) == names.end())
      names.push_back(e.fullName);
  return names;
}

bool TypeRegistry::IsRegistered(std::string_view fullName) {
  return std::any_of(Entries().begin(), Entries().end(),
                     [&](const Entry& e) { return e.fullName == fullName; });
}

void TypeRegistry::Clear() { Entries().clear(); }

}  // namespace engine
