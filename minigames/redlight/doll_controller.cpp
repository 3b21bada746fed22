#include "minigames/redlight/doll_controller.h"

#include "engine/core/game_object.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_runner.h"
#include "engine/scene/animator.h"

namespace MiniGames::RedLight::Scripts {

using LightColor = RedLightLevelController::LightColor;

void DollController::ChangeLightColor(LightColor lightColor) {
  engine::GameObject* h = head.get();
  RaceClock* clock = RaceClock::Current();
  if (!h || !clock) return;
  const float yaw = lightColor == LightColor::Green ? kFacingAway : kFacing;
  clock->KillTweens(h);
  clock->Tween(kTurnTime, h->transform().localEulerAngles(), {0.0f, yaw, 0.0f},
               [h](engine::Vector3 e) { h->transform().SetLocalEulerAngles(e); }, h);
}

void DollController::StartDoll() {
  if (engine::Animator* a = animator.get()) a->SetTrigger("Start");
}

void DollController::Search(std::vector<engine::Ref<RedLightBot>>& bots, RedLightRunner* player,
                            const MaterialRef& red, const MaterialRef& green, std::function<void()> onComplete) {
  _bots = &bots;
  _player = player;
  _red = red;
  _onComplete = std::move(onComplete);
  _killedPlayer = false;
  _searching = true;
  Run(Step::Begin);
  if (player) player->SetColor(player->isDied ? red : green);
  for (auto& ref : bots)
    if (RedLightBot* bot = ref.get()) bot->SetColor(bot->isDied ? red : green);
}

void DollController::Next(Step step, float wait) {
  if (RaceClock* clock = RaceClock::Current())
    _timer = clock->After(wait, TimeKind::Scaled, [this, step] { Run(step); }, this);
}

void DollController::Run(Step step) {
  RaceShell* shell = RaceShell::Current();
  RedLightRunner* player = _player.get();
  switch (step) {
    case Step::Begin:
      if (shell && !(player && player->isWin)) shell->ActivateCamera(RaceCamera::DollCamera, 0.0f);
      _waitTime = 0.5f;
      return Next(Step::PlayerKill, 0.25f);
    case Step::PlayerKill:
      _index = _bots ? static_cast<int>(_bots->size()) - 1 : -1;
      if (player && player->isDied) {
        if (shell) shell->DollCameraLook(player->transform(), 0.15f);
        player->SetColor(_red);
        const float wait = _waitTime;
        _waitTime = 0.1f;
        _killedPlayer = true;
        return Next(Step::BotPlayerKill, wait);  // the player dies after the wait
      }
      _waitTime = 0.1f;
      return Run(Step::Bots);
    case Step::Bots:
      // The list may shrink while we wait (a bot crossing the line leaves it).
      for (; _bots && _index >= 0; --_index) {
        if (_index >= static_cast<int>(_bots->size())) continue;
        RedLightBot* bot = (*_bots)[_index].get();
        if (!bot || !bot->isDied) continue;
        _bots->erase(_bots->begin() + _index);
        --_index;
        bot->Kill();
        return Next(Step::Tail, _waitTime);
      }
      return Next(Step::End, 0.5f);
    case Step::Tail:
      // After each bot: a player caught meanwhile is shot next.
      if (player && player->isDied && !_killedPlayer) {
        if (shell) shell->DollCameraLook(player->transform(), 0.15f);
        player->SetColor(_red);
        _killedPlayer = true;
        return Next(Step::BotPlayerKill, 0.1f);
      }
      return Run(Step::Bots);
    case Step::BotPlayerKill:
      if (player) player->Kill();
      return Run(Step::Bots);
    case Step::End: {
      _searching = false;
      if (auto done = std::move(_onComplete)) done();
      if (shell && !(player && (player->isDied || player->isWin))) shell->ActivateCamera(RaceCamera::GameCamera, 0.0f);
      if (shell) shell->ResetDollCamera();
      return;
    }
  }
}

void DollController::OnDestroy() {
  if (RaceClock* clock = RaceClock::Current()) {
    if (engine::GameObject* h = head.get()) clock->KillTweens(h);
    clock->Kill(_timer);
  }
}

}  // namespace MiniGames::RedLight::Scripts
