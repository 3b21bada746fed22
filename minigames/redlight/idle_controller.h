#pragma once
// On the runners' idle state: picks the next idle variation at random when the state is left.
#include <cstdint>

#include "engine/scene/state_machine_behaviour.h"

namespace MiniGames::RedLight::Scripts {

class IdleController : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kType = "IdleController";
  static constexpr const char* kIdleBlend = "IdleBlend";
  int32_t animCount = 4;

  // "IdleBlend" = random integer in [0, animCount).
  uint8_t Hooks() const override { return kOnExit; }
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
};

}  // namespace MiniGames::RedLight::Scripts
