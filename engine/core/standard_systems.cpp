#include "engine/core/standard_systems.h"

#include "engine/core/world.h"
#include "engine/data/preference_commit_system.h"
#include "engine/input/input_system.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/scene_system.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallStandardSystems(World& world) {
  world.AddSystem<InputSystem>(world);  // first: every later system sees this frame's input
  world.AddSystem<RoutineScheduler>(world);
  world.AddSystem<TweenEngine>(world);
  world.AddSystem<UISystem>(world);  // after input: the event system reads this frame's touches
  InstallSceneSystems(world);
  world.AddSystem<PreferenceCommitSystem>();  // commits last in the frame
}

}  // namespace engine
