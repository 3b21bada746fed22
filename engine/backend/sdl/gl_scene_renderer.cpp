/*
 * Translates the world's scene objects into draw items and hands them to the lit pass, then draws
 * the particles as billboards. Draw finds the main camera, gathers the visible renderers while
 * growing a box around them, and uses that box and the camera's view to choose the area the shadow
 * map covers. A renderer adds either its own mesh or the primitive parts supplied by the hook,
 * with their detail picked from their size on screen. Meshes reach the GPU through a cache, so
 * repeated frames reuse the uploaded copies.
 */
#include "engine/backend/sdl/gl_scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "engine/scene/directional_light.h"
#include "engine/scene/mesh.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_system.h"

namespace engine {
namespace {

// The engine's camera space is left-handed (z forward); OpenGL's eye space looks down -z.
const glm::mat4 kFlipZ =
    glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, -1, 0), glm::vec4(0, 0, 0, 1));

// The mask holds one bit per layer: an object on layer 3 is drawn when the bit with value 8 is
// set.
bool OnLayer(const Camera& camera, const GameObject& object) {
  return (camera.cullingMask & (1 << object.layer())) != 0;
}

}  // namespace

// Starts each part from the renderer's look and replaces its mesh and matrix, so colour and shadow
// flag carry over. A hook that returns true without filling any part makes the renderer invisible.
bool GlSceneRenderer::AddParts(const Renderer& r, const SceneDrawItem& look) {
  if (!_partsHook) return false;
  _parts.clear();
  if (!_partsHook(r, _parts)) return false;
  for (const MeshPart& part : _parts) {
    SceneDrawItem item = look;
    // Round parts are revolved about their y axis: their outline's radius is across it.
    const float radius =
        0.5f * std::max(glm::length(glm::vec3(part.model[0])), glm::length(glm::vec3(part.model[2])));
    const float depth = glm::dot(glm::vec3(part.model[3]) - _eye.position, _eye.forward);
    // focalPixels / depth is the number of pixels per unit at that distance. With focalPixels at
    // 623, a radius of 0.1 at depth 5 covers about 12.5 pixels and gets Medium. Parts centred at
    // or before the near plane take Full, which also keeps zero and negative depths out of the
    // division.
    const MeshDetail detail =
        depth > _eye.near ? DetailFor(radius * _eye.focalPixels / depth) : MeshDetail::Full;
    item.mesh = Upload(Mesh::Primitive(part.shape, detail));
    // A shadow map texel spans several centimetres of the scene, and its edges are filtered: the
    // coarsest parts cast the same shadow.
    item.shadowMesh = Upload(Mesh::Primitive(part.shape, MeshDetail::Low));
    // Planes and quads are open surfaces, visible from both sides, so they must not have their
    // back faces culled.
    item.closed = part.shape != PrimitiveType::Plane && part.shape != PrimitiveType::Quad;
    item.model = part.model;
    _items.push_back(item);
  }
  return true;
}

MeshDetail GlSceneRenderer::DetailFor(float radiusPixels) {
  if (radiusPixels >= 14.0f) return MeshDetail::Full;
  if (radiusPixels >= 6.0f) return MeshDetail::Medium;
  return MeshDetail::Low;
}

// The cache is keyed by address, which a new mesh may inherit from a destroyed one. The weak
// pointer tells them apart, and the GPU object is then refilled. Editing the data of a mesh that
// is already cached does not trigger a new upload.
const GlMesh* GlSceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  MeshEntry& entry = _meshes[mesh.get()];
  if (entry.gpu && entry.mesh.lock() == mesh) return entry.gpu.get();
  if (!entry.gpu) entry.gpu = std::make_unique<GlMesh>();
  entry.mesh = mesh;
  entry.gpu->Upload(MeshData{mesh->vertices, mesh->normals, mesh->uv, mesh->indices});
  return entry.gpu.get();
}

bool GlSceneRenderer::Draw(SceneSystem& scene, int width, int height) {
  Camera* camera = scene.cameras.Find([](const Camera& c) { return c.isMainCamera; });
  _items.clear();
  _shadowsDrawn = false;
  // Assigned before the early return, so camera() is null after a frame without a main camera and
  // not left over from the last one.
  _camera = camera;
  if (!camera) return false;

  const Transform& lens = camera->gameObject().transform();
  _eye.position = lens.position();
  _eye.forward = lens.forward();
  _eye.near = camera->nearClipPlane;
  // Half the screen height over the tangent of half the field of view: 720 pixels at 60 degrees
  // give 360 / 0.577, about 623.
  _eye.focalPixels = static_cast<float>(height) * 0.5f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  Bounds area;
  bool any = false;
  scene.renderers.ForEach([&](Renderer& r) {
    if (!r.mesh || !OnLayer(*camera, r.gameObject())) return;
    const Material* material = r.sharedMaterial().get();
    SceneDrawItem item;
    item.mesh = Upload(r.mesh);
    item.model = r.gameObject().transform().localToWorldMatrix();
    item.color = material ? material->color() : Colors::white;
    item.castShadows = r.castShadows;
    if (!AddParts(r, item)) _items.push_back(item);
    if (any) {
      area.Encapsulate(r.bounds());
    } else {
      // The first bounds replace the default box; encapsulating into it would stretch the area to
      // include the default's own position.
      area = r.bounds();
      any = true;
    }
  });
  // Opaque first, then the see-through ones over them.
  std::stable_partition(_items.begin(), _items.end(),
                        [](const SceneDrawItem& i) { return i.color.a >= 1.0f; });

  SceneLighting lighting;
  if (const DirectionalLight* light = scene.lights.First()) {
    lighting.direction = light->direction();
    lighting.color = light->color;
    lighting.intensity = light->intensity;
    lighting.shadows = light->castsShadows();
  } else {
    // The remaining lighting fields keep their SceneLighting defaults, so a scene without a light
    // is still lit, only without shadows.
    lighting.shadows = false;
  }
  // The shadow map covers what the camera sees up to the shadow distance, or the whole scene
  // when that is smaller, so its texels stay fine where the eye looks.
  const float far = std::min(camera->farClipPlane, kShadowDistance);
  const float near = std::min(camera->nearClipPlane, far);
  const float halfHeight = far * std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  // The view's shadow sphere is centred halfway between near and far and reaches to a far corner.
  // The far corners are the most distant ones, so the near corners lie inside it too.
  const Vector3 middle = lens.position() + lens.forward() * ((near + far) * 0.5f);
  const Vector3 corner = lens.position() + lens.forward() * far + lens.up() * halfHeight +
                         lens.right() * (halfHeight * camera->aspect());
  const float sceneRadius = glm::length(area.extents);
  if (sceneRadius < glm::length(corner - middle)) {
    lighting.shadowCenter = area.center;
    // The floor of 1 keeps the light's projection from collapsing when the scene is tiny or empty.
    lighting.shadowRadius = std::max(sceneRadius, 1.0f);
  } else {
    lighting.shadowCenter = middle;
    lighting.shadowRadius = glm::length(corner - middle);
  }
  _shadowsDrawn = lighting.shadows;

  // The two flips cancel in the product, so the combined matrix matches the engine's own, while
  // each matrix alone follows OpenGL's eye space as the pass expects.
  const glm::mat4 view = kFlipZ * camera->worldToCameraMatrix();
  const glm::mat4 projection = camera->projectionMatrix() * kFlipZ;
  _viewProjection = projection * view;
  _pass.Draw(_items, view, projection, lighting, width, height);

  const Transform& eye = camera->gameObject().transform();
  _billboards.Begin(eye.right(), eye.up());
  scene.particleSystems.ForEach([&](ParticleSystem& system) {
    if (!OnLayer(*camera, system.gameObject())) return;
    // Only positions of locally simulated particles go through the system's transform; sizes are
    // passed on unscaled in both cases.
    const bool local = system.simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = system.gameObject().transform().localToWorldMatrix();
    const Color tint = system.material ? system.material->color() : Colors::white;
    const bool glow = system.material && system.material->shader() == kAdditiveParticles;
    for (const Particle& p : system.particles())
      _billboards.Add(local ? MultiplyPoint(toWorld, p.position) : p.position, p.size, p.color * tint, glow);
  });
  _billboards.Draw(_viewProjection);
  return true;
}

}  // namespace engine
