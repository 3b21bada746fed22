#pragma once
// Draws the scene model through the main camera: every enabled renderer on a layer the camera
// draws, with its material's colour, lit by the main directional light, with shadows when the
// light and the quality settings allow them (a renderer under an animator that plays figure clips
// is drawn as a posed figure); then the particles as billboards. GPU copies of
// meshes are made once per mesh object.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/figure_pose.h"
#include "engine/backend/sdl/gl_billboards.h"
#include "engine/backend/sdl/gl_scene_pass.h"

namespace engine {

class Animator;
class Camera;
struct Mesh;
class Renderer;
class SceneSystem;

class GlSceneRenderer {
 public:
  // How far from the camera shadows are drawn, in scene units.
  static constexpr float kShadowDistance = 45.0f;

  bool Init() { return _pass.Init() && _billboards.Init(); }
  // False when there is no main camera (nothing drawn).
  bool Draw(SceneSystem& scene, int width, int height);
  int itemsDrawn() const { return static_cast<int>(_items.size()); }
  size_t particlesDrawn() const { return _billboards.count(); }
  bool shadowsDrawn() const { return _shadowsDrawn; }
  // The camera of the last Draw (valid until the world changes), or null.
  const Camera* camera() const { return _camera; }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> mesh;
    std::unique_ptr<GlMesh> gpu;
  };
  const GlMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
  // Draws the renderer as a figure posed by the animator, in the look (colour) of item.
  void AddFigure(const Renderer& r, const Animator& animator, const SceneDrawItem& look);

  GlScenePass _pass;
  GlBillboards _billboards;
  std::unordered_map<const Mesh*, MeshEntry> _meshes;
  std::vector<SceneDrawItem> _items;
  std::vector<FigurePart> _parts;
  bool _shadowsDrawn = false;
  const Camera* _camera = nullptr;
};

}  // namespace engine
