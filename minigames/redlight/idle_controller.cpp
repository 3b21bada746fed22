/*
 * Sets the idle blend to a random whole number on leaving the state; an animCount of 4 gives 0 to
 * 3.
 */
#include "minigames/redlight/idle_controller.h"

#include "engine/core/random.h"
#include "engine/scene/animator.h"

namespace MiniGames::RedLight::Scripts {

void IdleController::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetFloat(kIdleBlend, static_cast<float>(engine::Random::Range(0, animCount)));
}

}  // namespace MiniGames::RedLight::Scripts
