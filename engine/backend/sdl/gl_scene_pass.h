#pragma once
// The forward pass of the 3-D scene: one directional light with an optional shadow map, lit
// meshes with a colour and an optional texture. Items are drawn instanced, one draw call per
// mesh and texture: the opaque ones grouped (in the order each mesh first appears), the
// see-through ones in the order given (consecutive items of one mesh share a call). The shadow
// map is sized to the screen.
#include <glm/mat4x4.hpp>
#include <string>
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
  const GlMesh* shadowMesh = nullptr;  // drawn into the shadow map in mesh's place, when set
  // A closed surface whose triangles face outwards: its back faces are always hidden behind
  // its front ones, so they are not drawn (a mirroring model matrix is allowed for).
  bool closed = false;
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
  // The shadow map's side: the power of two at or above the screen's longer side, within
  // [kMinShadowMapSize, kMaxShadowMapSize], so a texel covers about a pixel of the screen.
  static constexpr int kMinShadowMapSize = 512;
  static constexpr int kMaxShadowMapSize = 2048;
  static int ShadowMapSize(int width, int height);

  GlScenePass() = default;
  ~GlScenePass();
  GlScenePass(const GlScenePass&) = delete;
  GlScenePass& operator=(const GlScenePass&) = delete;

  // How the shadow map's 3 x 3 filter reads it: four gathers of compared texels where the driver
  // has them (GL_ARB_gpu_shader5), else nine filtered taps; Taps forces the taps (the same
  // weights, for comparison).
  enum class ShadowFilter { Gathered, Taps };
  bool Init(ShadowFilter filter = ShadowFilter::Gathered);
  // view and projection are OpenGL matrices (right-handed eye space, clip z in [-1, 1]).
  void Draw(const std::vector<SceneDrawItem>& items, const glm::mat4& view, const glm::mat4& projection,
            const SceneLighting& lighting, int width, int height);
  // Of the last Draw: the draw calls of the lit pass and of the shadow map.
  int drawCalls() const { return _drawCalls; }
  int shadowDrawCalls() const { return _shadowDrawCalls; }
  int shadowMapSize() const { return _shadowSize; }

 private:
  // Which faces of a batch's triangles are drawn.
  enum class Faces { Both, CounterClockwise, Clockwise };
  struct Batch {
    const GlMesh* mesh = nullptr;
    unsigned texture = 0;
    Faces faces = Faces::Both;
    size_t first = 0;  // instance index in _instances
    int count = 0;
  };
  static Faces FacesOf(const SceneDrawItem& item);
  // Culls the back faces of a batch drawn through the camera's view, or (flipped) through a
  // matrix that keeps the engine's handedness.
  static void SetFaces(Faces faces, bool flipped = false);
  glm::mat4 LightMatrix(const SceneLighting& lighting) const;
  bool ResizeShadowMap(int size);
  // Groups the items into _litBatches and (shadow casters) _shadowBatches over _instances and
  // uploads the instances.
  void BuildBatches(const std::vector<SceneDrawItem>& items, bool shadows);
  void DrawShadowMap(const glm::mat4& lightMatrix);

  GlProgram _lit, _depth;
  std::string _litFragment;  // the lit program's source, built at its first use
  unsigned _shadowFbo = 0, _shadowTexture = 0, _white = 0, _instanceBuffer = 0;
  int _shadowSize = 0;
  size_t _instanceCapacity = 0;
  // Reused every frame: no allocation once the scene's size is reached.
  std::vector<GlMeshInstance> _instances;
  std::vector<Batch> _litBatches, _shadowBatches;
  std::vector<int> _batchOf;  // per item: its opaque batch, or -1
  size_t _opaqueBatches = 0;  // the first ones of _litBatches
  int _drawCalls = 0, _shadowDrawCalls = 0;
};

}  // namespace engine
