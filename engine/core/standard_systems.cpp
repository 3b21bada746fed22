#include "engine/core/standard_systems.h"

#include "engine/core/world.h"
#include "engine/data/preference_commit_system.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "engine/scene/scene_system.h"

namespace engine {

void InstallStandardSystems(World& world) {
  world.AddSystem<InputSystem>(world);
  world.AddSystem<UISystem>(world);  // after input: the event system reads this frame's touches
  world.AddSystem<PreferenceCommitSystem>();
  InstallSceneSystems(world);
}

}  // namespace engine
