#pragma once
// A short-lived effect (hit effect, muzzle flash): plays from its creation and removes its object
// after lifetime scaled seconds. Stands in for the particle system until effects move onto it.
#include "engine/core/behaviour.h"
#include "minigames/redlight/race_clock.h"

namespace MiniGames::RedLight::Scripts {

class RaceEffect : public engine::Behaviour {
 public:
  float lifetime = 1.0f;
  int particleCount = 0;  // authored burst size

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  TimerHandle _end;
};

}  // namespace MiniGames::RedLight::Scripts
