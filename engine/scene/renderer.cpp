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
  const Matrix4x4 m = t.localToWorldMatrix();
  const Vector3 lo = mesh->bounds.min(), hi = mesh->bounds.max();
  Bounds out = Bounds::FromMinMax(MultiplyPoint(m, lo), MultiplyPoint(m, lo));
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(MultiplyPoint(m, {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

}  // namespace engine
