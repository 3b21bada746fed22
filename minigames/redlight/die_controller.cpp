#include "minigames/redlight/die_controller.h"

#include "engine/core/random.h"
#include "minigames/redlight/runner_animator.h"

namespace MiniGames::RedLight::Scripts {

void DieController::OnStateEnter(RunnerAnimator& animator) {
  animator.SetFloat(kDieBlend, static_cast<float>(engine::Random::Range(0, animCount)));
}

}  // namespace MiniGames::RedLight::Scripts
