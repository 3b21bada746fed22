#include "engine/core/standard_systems.h"

#include "engine/core/world.h"
#include "engine/scene/scene_system.h"

namespace engine {

void InstallStandardSystems(World& world) {
  InstallSceneSystems(world);
}

}  // namespace engine
