#pragma once
// Puts the desktop backend's drawing into the world's render phase.
#include "engine/core/world_system.h"

namespace engine {

class SdlBackend;
class World;

class SdlRenderSystem : public WorldSystem {
 public:
  SdlRenderSystem(SdlBackend& backend, World& world) : _backend(backend), _world(world) {}
  void Render() override;

 private:
  SdlBackend& _backend;
  World& _world;
};

}  // namespace engine
