/*
 * Chooses the death animation by writing a random whole number into the blend parameter as a
 * float.
 */
#include "minigames/redlight/die_controller.h"

#include "engine/core/random.h"
#include "engine/scene/animator.h"

namespace MiniGames::RedLight::Scripts {

void DieController::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
  animator.SetFloat(kDieBlend, static_cast<float>(engine::Random::Range(0, animCount)));
}

}  // namespace MiniGames::RedLight::Scripts
