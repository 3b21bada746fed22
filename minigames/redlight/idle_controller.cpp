#include "minigames/redlight/idle_controller.h"

#include "engine/core/random.h"
#include "minigames/redlight/runner_animator.h"

namespace MiniGames::RedLight::Scripts {

void IdleController::OnStateExit(RunnerAnimator& animator) {
  animator.SetFloat(kIdleBlend, static_cast<float>(engine::Random::Range(0, animCount)));
}

}  // namespace MiniGames::RedLight::Scripts
