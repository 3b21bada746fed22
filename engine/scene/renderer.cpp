/*
 * Lists the renderer in its world's SceneSystem while enabled, and supplies its private material
 * and world bounds on demand.
 */
#include "engine/scene/renderer.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene_system.h"

namespace engine {

void Renderer::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->renderers.Add(this);
}
void Renderer::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->renderers.Remove(this);
}

Material& Renderer::material() {
  if (!_ownsMaterial || !_sharedMaterial) {
    _sharedMaterial =
        _sharedMaterial ? std::make_shared<Material>(*_sharedMaterial) : std::make_shared<Material>();
    _ownsMaterial = true;
  }
  return *_sharedMaterial;
}

Bounds Renderer::bounds() const {
  const Transform& t = transform();
  if (!mesh) return {t.position(), Vector3(0.0f)};
  // Computed afresh on each call, so the box follows the transform and a swapped mesh.
  return TransformBounds(t.localToWorldMatrix(), mesh->bounds);
}

}  // namespace engine
