/*
 * Turns the doll's head with the light and runs the search that shoots the caught runners. Search
 * stores its arguments and starts SearchRoutine, which shoots a caught player first, then the
 * caught bots, looking at the player again after each one. At the end it calls onComplete and goes
 * back to the game camera if the race and the player are still going. The bot list is held by
 * pointer and shrunk in place, so it must outlive the search.
 */
#include "minigames/redlight/doll_controller.h"

#include "engine/core/game_object.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/animator.h"
#include "engine/tween/tweens.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_runner.h"

namespace MiniGames::RedLight::Scripts {

using LightColor = RedLightLevelController::LightColor;

void DollController::ChangeLightColor(LightColor lightColor) {
  engine::GameObject* h = head.get();
  RaceClock* clock = RaceClock::Current();
  if (!h || !clock) return;
  const float yaw = lightColor == LightColor::Green ? kFacingAway : kFacing;
  // A turn still under way would pull against the new one.
  clock->KillTweens(h);
  engine::Tweens::RotateLocal(h->transform(), {0.0f, yaw, 0.0f}, kTurnTime, engine::RotateMode::Euler);
}

bool DollController::IsFacingAway() const {
  const engine::GameObject* h = head.get();
  // The tolerance makes the head count as turned away shortly before the turn ends.
  return h && h->transform().localEulerAngles().y > kFacingAway - kFacingAwayTolerance;
}

void DollController::StartDoll() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Start");
}

void DollController::Search(std::vector<engine::Ref<RedLightBot>>& bots, RedLightRunner* player,
                            const MaterialRef& red, const MaterialRef& green,
                            std::function<void()> onComplete) {
  _bots = &bots;
  _race = gameObject().GetComponentInParent<RedLightLevelController>();
  _player = player;
  _red = red;
  _onComplete = std::move(onComplete);
  _killedPlayer = false;
  _searching = true;
  // Started after the fields above are set, because the routine reads them.
  engine::StartRoutine(this, SearchRoutine());
  if (player) player->SetColor(player->isDied ? red : green);
  for (auto& ref : bots)
    if (RedLightBot* bot = ref.get()) bot->SetColor(bot->isDied ? red : green);
}

bool DollController::RaceActive() const {
  const RedLightLevelController* race = _race.get();
  return race && race->isActive;
}

// isDied marks a caught runner; once killed it is no longer a target.
RedLightRunner* DollController::PlayerToShoot() const {
  RedLightRunner* p = _player.get();
  return p && p->isDied && !p->IsKilled() ? p : nullptr;
}

engine::Routine DollController::ShootPlayer(float wait) {
  RedLightRunner* player = _player.get();
  if (!player) co_return;
  if (RaceShell* shell = RaceShell::Current()) shell->DollCameraLook(player->transform(), 0.15f);
  player->SetColor(_red);
  _killedPlayer = true;
  co_yield engine::WaitForSeconds(wait);
  // Read again because the runner may be gone after the wait.
  if (RedLightRunner* p = _player.get()) p->Kill();
}

engine::Routine DollController::SearchRoutine() {
  RaceShell* shell = RaceShell::Current();
  const RedLightRunner* player = _player.get();
  if (shell && RaceActive() && !(player && player->isWin))
    shell->ActivateCamera(RaceCamera::DollCamera, 0.0f);
  _waitTime = 0.5f;
  co_yield engine::WaitForSeconds(0.25f);
  if (PlayerToShoot()) co_yield ShootPlayer(_waitTime);
  _waitTime = 0.1f;
  // From the last bot to the first; the list may shrink while we wait (a bot crossing the line
  // leaves it), so every index is checked again.
  for (int i = _bots ? static_cast<int>(_bots->size()) - 1 : -1; i >= 0; --i) {
    if (i >= static_cast<int>(_bots->size())) continue;
    RedLightBot* bot = (*_bots)[i].get();
    if (!bot || !bot->isDied) continue;
    // Taken out before Kill, so i still names this bot whatever Kill sets off.
    _bots->erase(_bots->begin() + i);
    bot->Kill();
    co_yield engine::WaitForSeconds(_waitTime);
    // The player can be caught while bots are being shot; _killedPlayer prevents a second shot.
    if (!_killedPlayer && PlayerToShoot()) co_yield ShootPlayer(0.1f);
  }
  co_yield engine::WaitForSeconds(0.5f);
  _searching = false;
  // Moved to a local first, so the callback may start another Search, which assigns _onComplete,
  // without replacing the function that is running.
  if (auto done = std::move(_onComplete)) done();
  // The waits and the callback may have changed the player.
  player = _player.get();
  if (shell && RaceActive() && !(player && (player->isDied || player->isWin)))
    shell->ActivateCamera(RaceCamera::GameCamera, 0.0f);
  if (shell) shell->ResetDollCamera();
}

void DollController::OnDestroy() {
  // A retry during a search ends it here: the doll view still gets its rotation back.
  if (_searching)
    if (RaceShell* shell = RaceShell::Current()) shell->ResetDollCamera();
  if (RaceClock* clock = RaceClock::Current()) {
    if (engine::GameObject* h = head.get()) clock->KillTweens(h);
  }
}

}  // namespace MiniGames::RedLight::Scripts
