/*
 * Decides when a bot runs or stands. Each light change draws whether the bot will obey and a
 * reaction delay; Update then turns these into a state and target speed. Dead and Win end the run
 * through delayed calls owned by the bot, after which Update drops its own hook.
 */
#include "minigames/redlight/red_light_bot.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/scene/animator.h"
#include "engine/ui/text.h"

namespace MiniGames::RedLight::Scripts {

using engine::Random;
using LightColor = RedLightLevelController::LightColor;

engine::WorldEvent<RedLightBot*> RedLightBot::win;

void RedLightBot::SetIQ(engine::Vector2 range) { IQ = Random::Range(range.x, range.y); }

void RedLightBot::SetID() {
  ID = Random::Range(0, 999);
  if (engine::Text* t = infoText.get()) t->SetText(std::to_string(ID));
}

void RedLightBot::RunnerStart() {
  RedLightRunner::RunnerStart();
  if (RedLightLevelController* level = levelController.get())
    level->lightActivated.Add(this, &RedLightBot::UpdateDesicion);
}

// The first light leaves IQ as it is and later ones add 1. With IQ 50 the first delay is at most 1
// - 0.5 - 0.1 = 0.4 s, the second at most 1 - 0.51 - 0.2 = 0.29 s; by the fifth the limit is
// clamped to 0. Until the delay ends _isMove is false and the bot stands.
void RedLightBot::UpdateDesicion(LightColor newLight) {
  _currentLightColor = newLight;
  if (_turn != 0) IQ += 1.0f;
  isCorrect = IQ > static_cast<float>(Random::Range(0, 100));
  _isMove = false;
  ++_turn;
  const float m = std::clamp(1.0f - IQ / 100.0f - 0.1f * static_cast<float>(_turn), 0.0f, 1.0f);
  const float delay = Random::Range(0.0f, m);
  if (RaceClock* clock = RaceClock::Current())
    clock->After(
        delay, TimeKind::Real, [this] { _isMove = true; }, this);
}

void RedLightBot::Decide(bool run) {
  state = run ? State::Run : State::Stand;
  targetSpeed = run ? runSpeed : 0.0f;
}

void RedLightBot::Update() {
  // Shot, or through the line and cheering, and standing: every later update would leave it so.
  if (!isActive && (IsKilled() || isWin) && state == State::Stand && targetSpeed == 0.0f) {
    DropHook(engine::Hook::Update);
    return;
  }
  const RedLightLevelController* level = levelController.get();
  const bool raceActive = level && level->isActive;
  if (!raceActive) {
    // Outside the race a bot that was already moving keeps its last decision.
    if (!_isMove) Decide(false);
    return;
  }
  // NOLINTNEXTLINE(bugprone-branch-clone): two causes to stand; the checks between them go first.
  if (!_isMove) {
    Decide(false);
  } else if (!isActive) {
    // not started, dead or finished: keep the last decision
  } else if (!isCorrect && _currentLightColor == LightColor::Red) {
    // A bot that drew wrong runs through the whole red light, before the lapse draw below can stop
    // it.
    Decide(true);
  } else if (IQ < static_cast<float>(Random::Range(0, 100))) {
    // Drawn again on each update: an IQ of 70 loses to 71 to 99, so the bot stands in about 29 of
    // 100 updates. From 99 up it no longer hesitates.
    Decide(false);
  } else {
    Decide(_currentLightColor == LightColor::Green);
  }
}

void RedLightBot::Dead() {
  if (!isWin) isDied = true;
  const RedLightLevelController* level = levelController.get();
  RaceClock* clock = RaceClock::Current();
  if (!level || !clock || level->turn < 3 || clock->IsPending(_stop)) return;
  // The chance of skipping the stop is one in level->turn: a third on turn 3, a quarter on turn 4.
  if (Random::Range(0, level->turn) == 0) return;
  _stop = clock->After(
      kStopDelay, TimeKind::Real,
      [this] {
        _isMove = false;
        Decide(false);
      },
      this);
}

void RedLightBot::Win() {
  if (!isDied)
    isWin = true;
  else if (!isWin)
    return;
  win.Invoke(this);
  if (RaceClock* clock = RaceClock::Current())
    clock->After(
        Random::Range(0.1f, 0.3f), TimeKind::Real,
        [this] {
          _isMove = false;
          Decide(false);
          if (engine::Animator* a = animator.get()) {
            a->SetFloat(kMoveSpeed, 0.0f);
            a->SetFloat(kIdleBlend, 0.0f);
            a->SetTrigger(kWin);
          }
          // Cleared only after the cheer has been triggered; together with isWin, the standing
          // state and zero speed this meets the condition on which Update drops its hook.
          isActive = false;
        },
        this);
}

void RedLightBot::OnDestroy() {
  // Takes back the subscription made in RunnerStart while the bot is still whole, then lets the
  // base class clean up.
  if (RedLightLevelController* level = levelController.get())
    level->lightActivated.Remove(this, &RedLightBot::UpdateDesicion);
  RedLightRunner::OnDestroy();
}

}  // namespace MiniGames::RedLight::Scripts
