#pragma once
// Draws the scene model through the main camera: every enabled renderer on a layer the camera
// draws, with its material's colour, lit by the main directional light, with shadows when the
// light and the quality settings allow them; then the particles as billboards. An app may draw
// chosen renderers as several primitive parts instead of their mesh (posed figures, say) through
// a parts hook. GPU copies of meshes are made once per mesh object.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/gl_billboards.h"
#include "engine/backend/sdl/gl_scene_pass.h"
#include "engine/math/matrix.h"
#include "engine/scene/mesh.h"

namespace engine {

class Camera;
struct Mesh;
class Renderer;
class SceneSystem;

// One primitive mesh drawn in a renderer's place, placed in world space.
struct MeshPart {
  PrimitiveType shape = PrimitiveType::Box;
  Matrix4x4 model{1.0f};
};
// Fills the parts a renderer is drawn as and returns true, or returns false to draw the
// renderer's own mesh. The parts take the renderer's colour and shadow flag. Called for every
// drawn renderer each frame, with out cleared.
using MeshPartsHook = std::function<bool(const Renderer& renderer, std::vector<MeshPart>& out)>;

class GlSceneRenderer {
 public:
  // Particles whose material has this shader glow (their light adds up); others blend.
  static constexpr const char* kAdditiveParticles = "Particles/Additive";
  // How far from the camera shadows are drawn, in scene units.
  static constexpr float kShadowDistance = 45.0f;

  void SetMeshPartsHook(MeshPartsHook hook) { _partsHook = std::move(hook); }
  bool Init() { return _pass.Init() && _billboards.Init(); }
  // False when there is no main camera (nothing drawn).
  bool Draw(SceneSystem& scene, int width, int height);
  int itemsDrawn() const { return static_cast<int>(_items.size()); }
  size_t particlesDrawn() const { return _billboards.count(); }
  bool shadowsDrawn() const { return _shadowsDrawn; }
  // The detail a round part is drawn at when its radius covers this many pixels on screen: the
  // coarsest whose outline strays under half a pixel.
  static MeshDetail DetailFor(float radiusPixels);
  // The camera of the last Draw (valid until the world changes), or null.
  const Camera* camera() const { return _camera; }
  // Its view-projection matrix as drawn.
  const glm::mat4& viewProjection() const { return _viewProjection; }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> mesh;
    std::unique_ptr<GlMesh> gpu;
  };
  const GlMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  // The renderer's parts from the hook, in the look (colour) of item; false when it has none.
  bool AddParts(const Renderer& r, const SceneDrawItem& look);
  // Where the parts are seen from, to choose their detail.
  struct Eye {
    Vector3 position{0.0f}, forward{0, 0, 1};
    float near = 0.3f;
    float focalPixels = 1.0f;  // pixels per scene unit at a distance of one unit
  };

  GlScenePass _pass;
  GlBillboards _billboards;
  std::unordered_map<const Mesh*, MeshEntry> _meshes;
  std::vector<SceneDrawItem> _items;
  MeshPartsHook _partsHook;
  std::vector<MeshPart> _parts;
  Eye _eye;
  bool _shadowsDrawn = false;
  const Camera* _camera = nullptr;
  glm::mat4 _viewProjection{1.0f};
};

}  // namespace engine
