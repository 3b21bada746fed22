#pragma once
// On the idle state: picks the next idle variation at random when the state is left.
#include <cstdint>

#include "minigames/redlight/animator_state_behaviour.h"

namespace MiniGames::RedLight::Scripts {

class IdleController : public AnimatorStateBehaviour {
 public:
  static constexpr const char* kIdleBlend = "IdleBlend";
  int32_t animCount = 4;

  // "IdleBlend" = random integer in [0, animCount).
  void OnStateExit(RunnerAnimator& animator) override;
};

}  // namespace MiniGames::RedLight::Scripts
