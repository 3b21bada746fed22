#pragma once
// GL programs for the shaders of the UIShaderLibrary, compiled on first use from the shared UI
// vertex stage and the library's fragment body, with the material properties (uniforms named
// '_…') each one reads and their defaults from the source. A shader that fails to build is logged
// once and not tried again until the library changes; its graphics draw with the default shader.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/gl_program.h"

namespace engine {

class GlTextureCache;
class Material;

class GlUiShaders {
 public:
  // The vertex stage of every UI program and the declarations put in front of every fragment body.
  static const char* const kVertexSource;
  static std::string FragmentSource(std::string_view body);

  struct Property {
    std::string name;
    unsigned type = 0;  // GL_FLOAT, GL_FLOAT_VEC2..4 or GL_SAMPLER_2D
    int location = -1;
    int unit = 0;  // texture unit of a sampler
    float defaults[4] = {0, 0, 0, 0};
  };
  // The sampler a shader reads the picture under it from, blurred (see UIShaderLibrary).
  static constexpr const char* kBackdropTexture = "_BackdropTex";
  static constexpr const char* kBackdropRadius = "_Radius";
  struct Shader {
    std::string name;
    GlProgram program;
    int screen = -1;  // uScreen
    std::vector<Property> properties;
    bool readsBackdrop = false;
  };

  // The program of the library's shader of that name; null when there is none or it failed.
  const Shader* Get(std::string_view name);
  // Sets the bound shader's properties from the material (null: the defaults). Textures come
  // from the cache (none: white); a missing one is white. The backdrop sampler reads backdrop
  // (0: white).
  static void Apply(const Shader& shader, const Material* material, GlTextureCache* textures, unsigned white,
                    unsigned backdrop = 0);

 private:
  std::unique_ptr<Shader> Build(std::string_view name, const std::string& body) const;

  std::map<std::string, std::unique_ptr<Shader>, std::less<>> _shaders;  // null: failed to build
  uint32_t _libraryVersion = 0;
};

}  // namespace engine
