#pragma once
// How a surface is drawn: a shader name and named float, colour, vector and texture properties.
// A value type: copying gives an independent material. Renderers share one through a
// std::shared_ptr, so changing a shared material changes every renderer that uses it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/texture.h"

namespace engine {

class Material {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTexture = "_MainTex";

  explicit Material(std::string shader = "Standard", std::string name = "")
      : _shader(std::move(shader)), _name(std::move(name)) {}

  const std::string& shader() const { return _shader; }
  void SetShader(std::string shader) { _shader = std::move(shader); }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Getters return the fallback when the property was never set.
  void SetFloat(std::string_view property, float value) { _floats[std::string(property)] = value; }
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  void SetColor(std::string_view property, Color value) { _colors[std::string(property)] = value; }
  Color GetColor(std::string_view property, Color fallback = Colors::white) const;
  void SetVector(std::string_view property, Vector4 value) { _vectors[std::string(property)] = value; }
  Vector4 GetVector(std::string_view property, Vector4 fallback = Vector4(0.0f)) const;
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // The "_Color" and "_MainTex" properties.
  Color color() const { return GetColor(kColor); }
  void SetColor(Color value) { SetColor(kColor, value); }
  std::shared_ptr<const Texture> mainTexture() const { return GetTexture(kMainTexture); }

  const std::map<std::string, float, std::less<>>& floats() const { return _floats; }
  const std::map<std::string, Color, std::less<>>& colors() const { return _colors; }
  const std::map<std::string, Vector4, std::less<>>& vectors() const { return _vectors; }
  const std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& textures() const {
    return _textures;
  }

 private:
  std::string _shader;
  std::string _name;
  std::map<std::string, float, std::less<>> _floats;
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, Vector4, std::less<>> _vectors;
  std::map<std::string, std::shared_ptr<const Texture>, std::less<>> _textures;
};

}  // namespace engine
