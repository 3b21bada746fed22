#include "engine/core/standard_systems.h"

#include "engine/core/world.h"

namespace engine {

void InstallStandardSystems(World& /*world*/) {}

}  // namespace engine
