#pragma once
// On the runners' death state: picks one of animCount death animations at random when the state
// is entered.
#include <cstdint>

#include "engine/scene/state_machine_behaviour.h"

namespace MiniGames::RedLight::Scripts {

class DieController : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kType = "DieController";
  static constexpr const char* kDieBlend = "DieBlend";
  int32_t animCount = 4;

  // "DieBlend" = random integer in [0, animCount).
  uint8_t Hooks() const override { return kOnEnter; }
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;
};

}  // namespace MiniGames::RedLight::Scripts
