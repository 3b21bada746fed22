#pragma once
// On the death state: picks one of animCount death animations at random when it is entered.
#include <cstdint>

#include "minigames/redlight/animator_state_behaviour.h"

namespace MiniGames::RedLight::Scripts {

class DieController : public AnimatorStateBehaviour {
 public:
  static constexpr const char* kDieBlend = "DieBlend";
  int32_t animCount = 4;

  // "DieBlend" = random integer in [0, animCount).
  void OnStateEnter(RunnerAnimator& animator) override;
};

}  // namespace MiniGames::RedLight::Scripts
