#include "engine/core/standard_systems.h"

#include "engine/core/world.h"
#include "engine/data/preference_commit_system.h"

namespace engine {

void InstallStandardSystems(World& world) {
  world.AddSystem<PreferenceCommitSystem>();
}

}  // namespace engine
