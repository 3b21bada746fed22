#include "minigames/redlight/red_light_runner.h"

#include <algorithm>

#include "engine/core/access_points.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "minigames/redlight/finish_controller.h"
#include "engine/data/templates.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "engine/scene/animator.h"
#include "engine/scene/renderer.h"

namespace MiniGames::RedLight::Scripts {

using engine::Vector3;

engine::Event<Vector3, float> RedLightRunner::needMuzzle;
engine::Event<> RedLightRunner::runnerKilled;

void RedLightRunner::RegisterAccessPoints() {
  engine::AccessPoints::Register("RedLightRunner.needMuzzle", [] { needMuzzle.Clear(); });
  engine::AccessPoints::Register("RedLightRunner.runnerKilled", [] { runnerKilled.Clear(); });
}

void RedLightRunner::RunnerStart() {
  RedLightLevelController* level = gameObject().GetComponentInParent<RedLightLevelController>();
  if (!level) {
    engine::Log::Error("RedLightRunner: {} is not inside a red-light level", gameObject().name());
    return;
  }
  levelController = level;
  runSpeed = level->levelSettings.runSpeed;
  acceleration = level->levelSettings.acceleration;
  deceleration = level->levelSettings.deceleration;
  if (FinishController* finish = level->finishController.get()) finishLine = finish->finishLine;
  level->onGameStarted.Add(this, &RedLightRunner::StartRunner);
  level->pauseGame.Add(this, &RedLightRunner::PauseGame);
  level->continueGame.Add(this, &RedLightRunner::ContinueGame);
}

void RedLightRunner::FixedUpdate() {
  if (!isActive || pauseGame) return;
  const float dt = engine::Time::DeltaTime();
  const float rate = currentSpeed > targetSpeed ? deceleration : acceleration;
  const float t = std::clamp(dt * rate, 0.0f, 1.0f);
  currentSpeed = currentSpeed + (targetSpeed - currentSpeed) * t;
  if (engine::Animator* a = animator.get()) a->SetFloat(kMoveSpeed, runSpeed > 0.0f ? currentSpeed / runSpeed : 0.0f);
  if (currentSpeed == 0.0f) return;
  const RedLightLevelController* level = levelController.get();
  if (level && level->currentLight == RedLightLevelController::LightColor::Red && state == State::Run) Dead();
  engine::Transform& tr = transform();
  tr.SetPosition(tr.position() + tr.forward() * (currentSpeed * dt));
  if (!isWin) {
    const engine::GameObject* line = finishLine.get();
    if (line && tr.position().z >= line->transform().position().z) Win();
  }
}

void RedLightRunner::Dead() {
  if (!isWin) isDied = true;
}

void RedLightRunner::Win() {
  if (!isDied) isWin = true;
}

void RedLightRunner::Kill() {
  if (RaceClock* clock = RaceClock::Current()) clock->KillTweens(&gameObject());
  isActive = false;
  if (engine::Animator* a = animator.get()) {
    a->applyRootMotion = true;
    a->SetTrigger(kDie);
  }
  KillShots();
}

void RedLightRunner::KillShots() {
  runnerKilled.Invoke();
  Shoot(1, (13 - 1) * 0.15f, nullptr);
}

void RedLightRunner::SetColor(const std::shared_ptr<engine::Material>& material) {
  if (engine::Renderer* r = renderer.get()) r->SetSharedMaterial(material);
}

void RedLightRunner::Shoot(int shots, float tail, std::function<void()> done) {
  _shotsLeft = shots;
  _tail = tail;
  _shotsDone = std::move(done);
  NextShot();
}

void RedLightRunner::NextShot() {
  RaceClock* clock = RaceClock::Current();
  if (!clock) return;
  if (_shotsLeft <= 0) {
    _shotTimer = clock->After(_tail, TimeKind::Scaled, [this] {
      if (auto done = std::move(_shotsDone)) done();
    }, this);
    return;
  }
  --_shotsLeft;
  // An empty hit-point list shoots at the runner itself.
  engine::GameObject* point = hitPoints.empty()
                                  ? &gameObject()
                                  : hitPoints[engine::Random::Range(0, static_cast<int32_t>(hitPoints.size()))].get();
  if (!point) point = &gameObject();
  _shotPoint = point;
  needMuzzle.Invoke(point->transform().position(), kMuzzleFlight);
  _shotTimer = clock->After(kMuzzleFlight, TimeKind::Scaled, [this] {
    engine::GameObject* at = _shotPoint.get();
    const RedLightLevelController* level = levelController.get();
    if (at && level && !level->bloodSmashNoBlood.empty())
      if (engine::GameObject* fx = engine::Templates::Instantiate(level->bloodSmashNoBlood, at))
        fx->transform().SetLocalPosition(engine::Vectors::forward * 0.1f);
    if (RaceClock* c = RaceClock::Current()) _shotTimer = c->After(kAfterHit, TimeKind::Scaled, [this] { NextShot(); }, this);
  }, this);
}

void RedLightRunner::OnDestroy() {
  if (RedLightLevelController* level = levelController.get()) {
    level->onGameStarted.Remove(this, &RedLightRunner::StartRunner);
    level->pauseGame.Remove(this, &RedLightRunner::PauseGame);
    level->continueGame.Remove(this, &RedLightRunner::ContinueGame);
  }
  if (RaceClock* clock = RaceClock::Current()) clock->KillTweens(&gameObject());
}

}  // namespace MiniGames::RedLight::Scripts
