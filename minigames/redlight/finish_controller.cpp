/*
 * Answers each needMuzzle event with a pooled flash that travels from a random guard to the hit
 * position, and passes the aim and relax triggers on to the guards' animators. Start subscribes to
 * the shots and to the end of gameplay; that end, or the destruction of this object, takes the
 * shot listener off again.
 */
#include "minigames/redlight/finish_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/animator.h"
#include "engine/tween/tweens.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/race_clock.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_runner.h"

namespace MiniGames::RedLight::Scripts {

void FinishController::Start() {
  _muzzles.prefab = muzzlePrefab;
  RedLightRunner::needMuzzle.Add(this, &FinishController::GetMuzzle);
  if (RaceShell* shell = RaceShell::Current())
    _finishedToken = shell->GameplayFinished().Add([this](bool success) { StopMuzzle(success); }, this);
}

void FinishController::OnDestroy() {
  RedLightRunner::needMuzzle.Remove(this, &FinishController::GetMuzzle);
  if (RaceShell* shell = RaceShell::Current(); shell && _finishedToken)
    shell->GameplayFinished().Remove(_finishedToken);
  if (RaceClock* clock = RaceClock::Current(); clock && _lastmuzzle) clock->KillTweens(_lastmuzzle.get());
}

void FinishController::FireAll(const char* trigger) {
  for (auto& guard : pinkMen)
    if (PinkMan* p = guard.get())
      if (engine::Animator* a = p->animator.get()) a->SetTrigger(trigger);
}

void FinishController::Shot() { FireAll(PinkMan::kShot); }
void FinishController::Idle() { FireAll(PinkMan::kIdle); }

void FinishController::StopMuzzle(bool /*success*/) {
  RedLightRunner::needMuzzle.Remove(this, &FinishController::GetMuzzle);
}

void FinishController::GetMuzzle(engine::Vector3 position, float time) {
  if (pinkMen.empty()) return;  // nobody to fire
  // The upper bound is excluded, so with 3 guards the index is 0, 1 or 2; an empty list has
  // already returned.
  PinkMan* guard = pinkMen[engine::Random::Range(0, static_cast<int32_t>(pinkMen.size()))].get();
  engine::GameObject* muzzle = _muzzles.Spawn(gameObject());
  if (!muzzle) return;
  _lastmuzzle = muzzle;
  engine::GameObject* fire = guard ? guard->firePoint.get() : nullptr;
  engine::Transform& tr = muzzle->transform();
  // The position is set before LookAt because the direction depends on it. A missing guard or fire
  // point makes the flash start from this object instead.
  tr.SetPosition(fire ? fire->transform().position() : transform().position());
  tr.LookAt(position);
  engine::Tweens::Move(tr, position, time);
}

}  // namespace MiniGames::RedLight::Scripts
