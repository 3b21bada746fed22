#pragma once
// The forward pass of the 3-D scene: one directional light with an optional shadow map, lit
// meshes with a colour and an optional texture. Items are drawn in the order given.
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/backend/sdl/gl_mesh.h"
#include "engine/backend/sdl/gl_program.h"
#include "engine/math/color.h"

namespace engine {

struct SceneDrawItem {
  const GlMesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  Color color{1, 1, 1, 1};
  unsigned texture = 0;  // 0: untextured
  bool castShadows = true;
};

struct SceneLighting {
  Vector3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels, world space
  Color color{1.0f, 0.97f, 0.9f, 1.0f};
  float intensity = 1.0f;
  Color ambient{0.4f, 0.43f, 0.5f, 1.0f};         // from the sky, on faces turned up
  Color groundAmbient{0.33f, 0.3f, 0.27f, 1.0f};  // bounced off the ground, on faces turned down
  bool shadows = true;
  Vector3 shadowCenter{0.0f};  // the shadowed area: a sphere around this point
  float shadowRadius = 40.0f;
};

class GlScenePass {
 public:
  static constexpr int kShadowMapSize = 2048;

  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  bool Init();
  // view and projection are OpenGL matrices (right-handed eye space, clip z in [-1, 1]).
  void Draw(const std::vector<SceneDrawItem>& items, const glm::mat4& view, const glm::mat4& projection,
            const SceneLighting& lighting, int width, int height);

 private:
  glm::mat4 LightMatrix(const SceneLighting& lighting) const;
  void DrawShadowMap(const std::vector<SceneDrawItem>& items, const glm::mat4& lightMatrix);

  GlProgram _lit, _depth;
  unsigned _shadowFbo = 0, _shadowTexture = 0, _white = 0;
};

}  // namespace engine
