/*
 * Keeps each kind of property in its own map, so one name can hold a float and a colour at once.
 * The maps compare transparently, which lets the getters search by string_view without building a
 * string.
 */
#include "engine/scene/material.h"

namespace engine {
namespace {
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, T fallback) {
  const auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

float Material::GetFloat(std::string_view p, float fallback) const { return Lookup(_floats, p, fallback); }
Color Material::GetColor(std::string_view p, Color fallback) const { return Lookup(_colors, p, fallback); }
Vector4 Material::GetVector(std::string_view p, Vector4 fallback) const {
  return Lookup(_vectors, p, fallback);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  _textures[std::string(property)] = std::move(texture);
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view p) const {
  // The fallback is a typed empty pointer because Lookup takes its return type from it.
  return Lookup(_textures, p, std::shared_ptr<const Texture>());
}

// A texture set to null still counts as present.
bool Material::HasProperty(std::string_view p) const {
  return _floats.contains(p) || _colors.contains(p) || _vectors.contains(p) || _textures.contains(p);
}

}  // namespace engine
