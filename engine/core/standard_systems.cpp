#include "engine/core/standard_systems.h"

#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/tween/tween_engine.h"

namespace engine {

void InstallStandardSystems(World& world) {
  world.AddSystem<RoutineScheduler>(world);
  world.AddSystem<TweenEngine>(world);
}

}  // namespace engine
