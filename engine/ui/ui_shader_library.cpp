/*
 * Stores shader bodies by name in one process-wide map, with a counter that goes up on each
 * change, Clear included, so that callers can tell when cached work is out of date.
 */
#include "engine/ui/ui_shader_library.h"

#include <map>

namespace engine {
namespace {

struct Library {
  std::map<std::string, std::string, std::less<>> shaders;
  uint32_t version = 0;
};

Library& Shaders() {
  static Library library;
  return library;
}

}  // namespace

void UIShaderLibrary::Register(std::string name, std::string fragmentBody) {
  Library& library = Shaders();
  library.shaders[std::move(name)] = std::move(fragmentBody);
  ++library.version;
}

// The pointer aims into the map: registering the name again changes the text behind it, and Clear
// leaves it dangling.
const std::string* UIShaderLibrary::Find(std::string_view name) {
  const Library& library = Shaders();
  const auto it = library.shaders.find(name);
  return it == library.shaders.end() ? nullptr : &it->second;
}

uint32_t UIShaderLibrary::version() { return Shaders().version; }

void UIShaderLibrary::Clear() {
  Library& library = Shaders();
  library.shaders.clear();
  ++library.version;
}

}  // namespace engine
