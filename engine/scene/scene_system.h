#pragma once
// The scene subsystem of a world: the registries of live cameras, renderers, lights, colliders,
// animators, particle systems and audio, and their place in the frame:
//   BeginFrame       the audio mixer advances by the real time since the last frame
//   AfterUpdate      animators, then particle systems, advance by the scaled delta
//   AfterLateUpdate  camera blenders move their cameras to the live view, then audio sources
//                    take the listener's final pose for their gains
#include <cstdint>

#include "engine/core/world_system.h"
#include "engine/scene/component_registry.h"

namespace engine {

class Animator;
class AudioListener;
class AudioSource;
class Camera;
class CameraBlender;
class Collider;
class DirectionalLight;
class ParticleSystem;
class Renderer;
class VirtualCamera;
class World;

class SceneSystem : public WorldSystem {
 public:
  explicit SceneSystem(World& world) : _world(world) {}

  // The scene system of the current world, or null when there is none.
  static SceneSystem* Current();
  static SceneSystem* Of(World& world);

  ComponentRegistry<Camera> cameras;
  ComponentRegistry<VirtualCamera> virtualCameras;
  ComponentRegistry<CameraBlender> blenders;
  ComponentRegistry<Renderer> renderers;
  ComponentRegistry<DirectionalLight> lights;
  ComponentRegistry<Collider> colliders;
  ComponentRegistry<Animator> animators;
  ComponentRegistry<ParticleSystem> particleSystems;
  ComponentRegistry<AudioListener> listeners;
  ComponentRegistry<AudioSource> audioSources;

  // Raised order for virtual cameras: a priority set later wins a tie.
  uint64_t NextRaiseStamp() { return ++_raiseStamp; }

  void BeginFrame() override;
  void AfterUpdate() override;
  void AfterLateUpdate() override;

 private:
  World& _world;
  uint64_t _raiseStamp = 0;
};

// Installs the scene system and the debug lines into a world.
void InstallSceneSystems(World& world);

}  // namespace engine
