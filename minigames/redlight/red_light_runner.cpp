/*
 * Moves a contestant along its own forward axis and decides its fate. RunnerStart must find the
 * level first: it copies the speeds, caches the finish line and subscribes to the start, pause and
 * continue events. From then on FixedUpdate smooths the speed, marks the runner caught on red and
 * calls Win at the line. Being caught sets a flag and the runner keeps moving; Kill later stops it
 * and starts the shots.
 */
#include "minigames/redlight/red_light_runner.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/animator.h"
#include "engine/scene/renderer.h"
#include "engine/ui/text.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/red_light_level_controller.h"

namespace MiniGames::RedLight::Scripts {

using engine::Vector3;

namespace {
// Set on every physics step: hashed once here, not per call.
constexpr int32_t kMoveSpeedHash = engine::StringToHash(RedLightRunner::kMoveSpeed);
}  // namespace

engine::WorldEvent<Vector3, float> RedLightRunner::needMuzzle;
engine::WorldEvent<> RedLightRunner::runnerKilled;

void RedLightRunner::RunnerStart() {
  RedLightLevelController* level = gameObject().GetComponentInParent<RedLightLevelController>();
  // Without a level nothing is subscribed, so the level's start event never reaches this runner
  // and it stays inactive.
  if (!level) {
    engine::Log::Error("RedLightRunner: {} is not inside a red-light level", gameObject().name());
    return;
  }
  levelController = level;
  runSpeed = level->levelSettings.runSpeed;
  acceleration = level->levelSettings.acceleration;
  deceleration = level->levelSettings.deceleration;
  if (FinishController* finish = level->finishController.get()) finishLine = finish->finishLine;
  // The line's z is read once, so moving the line later has no effect. With no line _hasFinish
  // stays false and the position check never calls Win.
  if (const engine::GameObject* line = finishLine.get()) {
    _finishZ = line->transform().position().z;
    _hasFinish = true;
  }
  if (const engine::Transform* parent = transform().parent()) {
    const engine::Matrix4x4 m = parent->localToWorldMatrix();
    // Takes the z row of the matrix, which is indexed by column first. An unrotated parent at z =
    // 5 gives {0, 0, 1, 5}, so a local z of 3 maps to 8.
    _parentZ = {m[0][2], m[1][2], m[2][2], m[3][2]};
  }
  level->onGameStarted.Add(this, &RedLightRunner::StartRunner);
  level->pauseGame.Add(this, &RedLightRunner::PauseGame);
  level->continueGame.Add(this, &RedLightRunner::ContinueGame);
}

void RedLightRunner::FixedUpdate() {
  if (!isActive || pauseGame) {
    // Shot, or through the line and stopped: it never runs again, so it takes no more steps.
    if (_killed || (isWin && !isActive)) DropHook(engine::Hook::FixedUpdate);
    return;
  }
  const float dt = engine::Time::DeltaTime();
  const float rate = currentSpeed > targetSpeed ? deceleration : acceleration;
  // The share of the remaining gap closed in this step. With dt 0.02 and acceleration 4 it is
  // 0.08, so a start from 0 towards 4 gains 0.32. The clamp keeps a large rate from overshooting
  // the target.
  const float t = std::clamp(dt * rate, 0.0f, 1.0f);
  currentSpeed = currentSpeed + (targetSpeed - currentSpeed) * t;
  if (engine::Animator* a = animator.get())
    a->SetFloat(kMoveSpeedHash, runSpeed > 0.0f ? currentSpeed / runSpeed : 0.0f);
  // A runner at rest can be neither caught nor moved by the lines below.
  if (currentSpeed == 0.0f) return;
  const RedLightLevelController* level = levelController.get();
  // State::Run is required, so a runner that has let go may coast to a stop on red unharmed. This
  // comes before the finish check: a runner that crosses in the step it is caught does not win.
  if (level && level->currentLight == RedLightLevelController::LightColor::Red && state == State::Run) Dead();
  engine::Transform& tr = transform();
  tr.SetLocalPosition(tr.localPosition() +
                      tr.localRotation() * (engine::Vectors::forward * (currentSpeed * dt)));
  if (!isWin && _hasFinish && WorldZ(tr.localPosition()) >= _finishZ) Win();
}

void RedLightRunner::Dead() {
  if (!isWin) isDied = true;
}

void RedLightRunner::Win() {
  if (!isDied) isWin = true;
}

void RedLightRunner::Kill() {
  if (_killed) return;
  // Set before anything else runs, so a Kill raised from within this one returns at once.
  _killed = true;
  if (RaceClock* clock = RaceClock::Current()) clock->KillTweens(&gameObject());
  isActive = false;
  // A fallen runner's number would hang in the air where its head was.
  if (engine::Text* number = infoText.get()) number->SetEnabled(false);
  if (engine::Animator* a = animator.get()) {
    a->applyRootMotion = true;
    a->SetTrigger(kDie);
  }
  // Virtual: the player replaces the bot's single shot with its own sequence, and runnerKilled is
  // then not raised.
  KillShots();
}

void RedLightRunner::KillShots() {
  runnerKilled.Invoke();
  engine::StartRoutine(this, BotShots());
}

engine::Routine RedLightRunner::BotShots() {
  co_yield Shot();
  co_yield engine::WaitForSeconds((13 - 1) * 0.15f);
}

void RedLightRunner::SetColor(const std::shared_ptr<engine::Material>& material) {
  if (engine::Renderer* r = renderer.get()) r->SetSharedMaterial(material);
}

engine::Routine RedLightRunner::Shot() {
  // An empty hit-point list shoots at the runner itself.
  engine::GameObject* picked =
      hitPoints.empty() ? nullptr
                        : hitPoints[engine::Random::Range(0, static_cast<int32_t>(hitPoints.size()))].get();
  // Held as a Ref because the target may be destroyed while the shot is in flight; it is tested
  // again after the wait.
  engine::Ref<engine::GameObject> point = picked ? picked : &gameObject();
  needMuzzle.Invoke(point->transform().position(), kMuzzleFlight);
  co_yield engine::WaitForSeconds(kMuzzleFlight);
  // The puff stays where the shot landed; kept under the level so its copy can be reused.
  RedLightLevelController* level = levelController.get();
  if (point && level)
    if (engine::GameObject* fx = level->hitEffects.Spawn(level->gameObject())) {
      const engine::Transform& at = point->transform();
      fx->transform().SetPositionAndRotation(at.TransformPoint(engine::Vectors::forward * 0.1f),
                                             at.rotation());
    }
  co_yield engine::WaitForSeconds(kAfterHit);
}

// Undoes the subscriptions made in RunnerStart, so the level's events do not call a destroyed
// runner.
void RedLightRunner::OnDestroy() {
  if (RedLightLevelController* level = levelController.get()) {
    level->onGameStarted.Remove(this, &RedLightRunner::StartRunner);
    level->pauseGame.Remove(this, &RedLightRunner::PauseGame);
    level->continueGame.Remove(this, &RedLightRunner::ContinueGame);
  }
  if (RaceClock* clock = RaceClock::Current()) clock->KillTweens(&gameObject());
}

}  // namespace MiniGames::RedLight::Scripts
