/*
 * Forwards static time queries and settings to the current world's clock. The clock is looked up
 * on each call, so results follow a change of current world.
 */
#include "engine/core/time.h"

#include "engine/core/world.h"

namespace engine {
namespace {
Clock& ActiveClock() {
  // Setters called without a world change this clock, and later calls without a world read those
  // values back.
  static Clock idle;  // read when no world exists
  World* w = World::Current();
  return w ? w->clock() : idle;
}
}  // namespace

float Time::DeltaTime() { return ActiveClock().deltaTime(); }
float Time::UnscaledDeltaTime() { return ActiveClock().unscaledDeltaTime(); }
double Time::GameTime() { return ActiveClock().time(); }
double Time::UnscaledTime() { return ActiveClock().unscaledTime(); }
double Time::RealtimeSinceStartup() { return ActiveClock().realtimeSinceStartup(); }
double Time::FixedTime() { return ActiveClock().fixedTime(); }
int64_t Time::FrameCount() { return ActiveClock().frameCount(); }
float Time::TimeScale() { return ActiveClock().timeScale(); }
void Time::SetTimeScale(float scale) { ActiveClock().SetTimeScale(scale); }
float Time::FixedDeltaTime() { return ActiveClock().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float step) { ActiveClock().SetFixedDeltaTime(step); }
bool Time::InFixedTimeStep() { return ActiveClock().inFixedStep(); }

}  // namespace engine
