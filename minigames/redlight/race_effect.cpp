/*
 * Destroys its object after lifetime scaled seconds. Disabling cancels the countdown and enabling
 * starts it afresh, so time already spent is not credited.
 */
#include "minigames/redlight/race_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace MiniGames::RedLight::Scripts {

void RaceEffect::OnEnable() {
  if (RaceClock* clock = RaceClock::Current())
    _end = clock->After(lifetime, TimeKind::Scaled, [this] { engine::Destroy(&gameObject()); }, this);
}

void RaceEffect::OnDisable() {
  if (RaceClock* clock = RaceClock::Current()) clock->Kill(_end);
}

}  // namespace MiniGames::RedLight::Scripts
