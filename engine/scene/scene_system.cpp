/*
 * Looks up a world's SceneSystem and steps its registered components at three points of the frame,
 * with deltas read from the world's clock. Components add and remove themselves in the registries,
 * as renderers and particle systems do in OnEnable and OnDisable.
 */
#include "engine/scene/scene_system.h"

#include "engine/core/world.h"
#include "engine/scene/animator.h"
#include "engine/scene/audio_mixer.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera_blender.h"
#include "engine/scene/debug_lines.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/virtual_camera.h"

namespace engine {

SceneSystem* SceneSystem::Current() {
  World* world = World::Current();
  return world ? Of(*world) : nullptr;
}

SceneSystem* SceneSystem::Of(World& world) { return world.GetSystem<SceneSystem>(); }

// Unscaled time keeps the mixer advancing even when the scaled delta is zero.
void SceneSystem::BeginFrame() { AudioMixer::Current().Advance(_world.clock().unscaledDeltaTime()); }

void SceneSystem::AfterUpdate() {
  const float dt = _world.clock().deltaTime(), unscaled = _world.clock().unscaledDeltaTime();
  animators.ForEach([&](Animator& a) { a.Advance(dt, unscaled); });
  // Both deltas are passed because each system chooses by its own useUnscaledTime.
  particleSystems.ForEach([&](ParticleSystem& p) { p.Advance(dt, unscaled); });
}

void SceneSystem::AfterLateUpdate() {
  const float dt = _world.clock().deltaTime(), unscaled = _world.clock().unscaledDeltaTime();
  // Virtual camera poses are updated before the blenders run, so a blend works from this frame's
  // poses.
  virtualCameras.ForEach([](VirtualCamera& v) { v.UpdatePose(); });
  blenders.ForEach([&](CameraBlender& b) { b.UpdateCamera(dt, unscaled); });
  audioSources.ForEach([](AudioSource& s) { s.UpdateVoices(); });
}

void InstallSceneSystems(World& world) {
  world.AddSystem<SceneSystem>(world);
  world.AddSystem<DebugLines>(world);
}

}  // namespace engine
