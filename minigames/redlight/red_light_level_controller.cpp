/*
 * Drives the light cycle as a chain of delayed calls, each of which sets up the next. Green
 * schedules the doll's turn and the change to red by itself; red instead waits, arms the guards
 * and starts the doll's search, and the search's completion callback schedules the next green. The
 * handles of pending calls are kept so that a reschedule, a loss or the end of the level can
 * cancel them. The countdown in Update() runs beside this chain and ends the race through
 * FinishGame(), as the player's death does.
 */
#include "minigames/redlight/red_light_level_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/tween/tween_engine.h"
#include "engine/ui/text.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_runner.h"

namespace MiniGames::RedLight::Scripts {
namespace {
constexpr const char* kLightSuffix = " LIGHT";
constexpr size_t kHeadroom = 64;  // the doll's, the guards', the camera's and the shell's own

RaceClock* Clock() { return RaceClock::Current(); }
}  // namespace

const char* RedLightLevelController::ToString(LightColor light) {
  return light == LightColor::Green ? "Green" : "Red";
}

size_t RedLightLevelController::FormatTime(float seconds, char* out, size_t size) {
  const float t = std::max(seconds, 0.0f);
  const int minutes = static_cast<int>(t / 60.0f);
  // The remainder is cut, not rounded: 125.9 seconds give 2 minutes and 5 seconds, so "02:05".
  const int secs = static_cast<int>(std::fmod(t, 60.0f));
  const auto r = fmt::format_to_n(out, size, "{:02}:{:02}", minutes, secs);
  // format_to_n() reports the full length even when it wrote less, hence the minimum. It adds no
  // terminating zero, so callers have to use the returned length.
  return std::min(r.size, size);
}

std::string RedLightLevelController::FormatTime(float seconds) {
  char text[16];
  return std::string(text, FormatTime(seconds, text, sizeof text));
}

void RedLightLevelController::Awake() {
  if (RaceShell* shell = RaceShell::Current())
    _startToken = shell->GameplayStarted().Add([this] { StartLevel(); }, this);
  else
    engine::Log::Error("RedLightLevelController: no game shell; the race cannot start");
  if (BotSpawner* spawner = botSpawner.get())
    spawner->CreateBots(levelSettings);
  else
    engine::Log::Error("RedLightLevelController: botSpawner is not set");
  gameState = GameState::NotStarted;
  // The countdown uses scaled time, so the race begins at normal speed whatever scale was set
  // before.
  engine::Time::SetTimeScale(1.0f);
}

void RedLightLevelController::Start() {
  LevelManager::Start();
  if (RedLightRunner* p = player.get())
    _diedToken = p->died.Add([this](RedLightRunner* r) { FinishGame(r); }, this);
  else
    engine::Log::Error("RedLightLevelController: player is not set");
  if (DollController* doll = dollController.get()) doll->ChangeLightColor(currentLight);
  _timeLeft = time;
  hitEffects.prefab = bloodSmashNoBlood;
  // Room for the busiest moment, so the race allocates none mid-way: every runner may be shot
  // in one search (a shot and its hit run as two routines, the flash as a tween), and each bot
  // keeps a few delayed calls pending.
  const size_t runners = static_cast<size_t>(std::max(levelSettings.botCount, 0)) + 1;
  // With 100 bots there are 101 runners, which reserves 266 routines here and 468 tweens below.
  if (auto* routines = world().GetSystem<engine::RoutineScheduler>())
    routines->Reserve(2 * runners + kHeadroom);
  if (auto* tweens = world().GetSystem<engine::TweenEngine>()) tweens->Reserve(4 * runners + kHeadroom);
  _started = true;
  // The flag is cleared before the call, and _started is already true, so StartLevel() does not
  // defer itself again.
  if (std::exchange(_startPending, false)) StartLevel();
}

void RedLightLevelController::SetTexts(engine::Text* infoText, engine::Text* timeText) {
  _infoText = infoText;
  _timeText = timeText;
}

void RedLightLevelController::WriteCaption() {
  if (engine::Text* t = _infoText.get()) t->SetText(std::string(ToString(currentLight)) + kLightSuffix);
}

void RedLightLevelController::StartLevel() {
  if (gameState != GameState::NotStarted) return;  // a race runs once per level
  if (!_started) {
    _startPending = true;
    return;
  }
  WriteCaption();
  isActive = true;
  // Announces the starting light without changing it; turn is still 0.
  lightActivated.Invoke(currentLight);
  gameState = GameState::Red;
  // Kept in _tween, so a loss within the first seconds also cancels the first green.
  if (RaceClock* clock = Clock())
    _tween = clock->After(
        kStartDelay, TimeKind::Real,
        [this] {
          if (DollController* doll = dollController.get()) doll->ChangeLightColor(LightColor::Green);
          ChangeLight();
          // Raised after the first change, so its listeners already find the new light and turn 1.
          onGameStarted.Invoke();
        },
        this);
}

void RedLightLevelController::ChangeLight() {
  const LightColor old = currentLight;
  currentLight = old == LightColor::Green ? LightColor::Red : LightColor::Green;
  // The warning is withdrawn before red is announced, so light listeners never see both at once.
  if (currentLight == LightColor::Red) SetWarning(false);
  gameState = old == LightColor::Green ? GameState::Red : GameState::Green;
  // Listeners find the new light and state but the old turn, which is raised only afterwards: 0 at
  // the first change, 1 at the second.
  lightActivated.Invoke(currentLight);
  ++turn;
  // Red does not time its own end, because the search takes as long as it takes; SearchFinished()
  // schedules the next change instead.
  if (currentLight == LightColor::Green) {
    ScheduleNextChange();
  } else if (RaceClock* clock = Clock()) {
    _arm = clock->After(
        kArmDelay, TimeKind::Real, [this] { PauseGame(); }, this);
  }
  WriteCaption();
}

void RedLightLevelController::ScheduleNextChange() {
  RaceClock* clock = Clock();
  if (!clock) return;
  const float r = engine::Random::Range(greenLightRange.x, greenLightRange.y);
  const bool green = currentLight == LightColor::Green;
  // A draw of 3 on green turns the doll at 2.5 s and the light at 3 s. On red the same draw turns
  // both at 1.5 s, counted from the end of the search.
  const float change = green ? r : r * 0.5f;
  // A draw shorter than the lead would give a negative delay, so the doll then turns at once.
  const float turnAt = green ? std::max(r - kDollLead, 0.0f) : change;
  const LightColor coming = green ? LightColor::Red : LightColor::Green;
  // Cancelling first keeps at most one pending turn and one pending change.
  clock->Kill(_dollTween);
  clock->Kill(_tween);
  _dollTween = clock->After(
      turnAt, TimeKind::Real,
      [this, coming] {
        if (DollController* doll = dollController.get()) doll->ChangeLightColor(coming);
        // The turn towards the runners is the warning; a decided race warns nobody.
        const RedLightRunner* p = player.get();
        if (coming == LightColor::Red && isActive && !(p && p->isWin)) SetWarning(true);
      },
      this);
  _tween = clock->After(
      change, TimeKind::Real, [this] { ChangeLight(); }, this);
  continueGame.Invoke();
}

void RedLightLevelController::PauseGame() {
  pauseGame.Invoke();
  gameState = GameState::Doll;
  if (FinishController* finish = finishController.get()) finish->Shot();
  RaceClock* clock = Clock();
  if (!clock) return;
  _search = clock->After(
      kSearchDelay, TimeKind::Real,
      [this] {
        // Looked up when the call fires, since either may be gone by then. Without them no search
        // runs and no next change is scheduled.
        DollController* doll = dollController.get();
        BotSpawner* spawner = botSpawner.get();
        if (!doll || !spawner) {
          engine::Log::Error("RedLightLevelController: dollController or botSpawner is not set");
          return;
        }
        doll->Search(spawner->bots, player.get(), redMaterial, greenMaterial, [this] { SearchFinished(); });
      },
      this);
}

void RedLightLevelController::SearchFinished() {
  ScheduleNextChange();
  ResetColors();
  if (FinishController* finish = finishController.get()) finish->Idle();
}

void RedLightLevelController::ResetColors() {
  // Takes back the colours the search put on the runners, before the next light.
  if (RedLightRunner* p = player.get()) p->SetColor(defaultMaterial);
  if (BotSpawner* spawner = botSpawner.get())
    for (auto& bot : spawner->bots)
      if (RedLightBot* b = bot.get()) b->SetColor(defaultMaterial);
}

void RedLightLevelController::SetWarning(bool shown) {
  // Repeated calls raise no event, so callers may clear the warning without checking it.
  if (_warning == shown) return;
  _warning = shown;
  OnWarningChanged.Invoke(shown);
}

void RedLightLevelController::Update() {
  if (!isActive) return;
  const RedLightRunner* p = player.get();
  if (p && p->isWin) {
    SetWarning(false);
    return;
  }
  // Tested before the subtraction, so the frame that uses up the time still shows 00:00 and the
  // loss follows in the next one.
  if (_timeLeft <= 0.0f) {
    FinishGame(nullptr);
    return;
  }
  _timeLeft -= engine::Time::DeltaTime();
  engine::Text* t = _timeText.get();
  const int whole = static_cast<int>(std::max(_timeLeft, 0.0f));
  // Without a text the shown second is not recorded, so the countdown is written as soon as
  // SetTexts() supplies one.
  if (!t || whole == _shownSeconds) return;
  _shownSeconds = whole;
  char text[16];
  t->SetText(std::string_view(text, FormatTime(_timeLeft, text, sizeof text)));
}

void RedLightLevelController::FinishGame(RedLightRunner* /*obj*/) {
  if (!isActive) return;  // the loss is reported once, and never after a time-out or win
  if (RaceClock* clock = RaceClock::Current()) clock->Kill(_tween);
  isActive = false;
  SetWarning(false);
  if (RaceShell* shell = RaceShell::Current()) shell->FinishGameplay(false, kFailDelay);
}

void RedLightLevelController::OnDestroy() {
  // The shell and the player may already be gone, and a zero token means nothing was subscribed.
  // The pending calls below capture this object, so they must not outlive it.
  if (RaceShell* shell = RaceShell::Current(); shell && _startToken)
    shell->GameplayStarted().Remove(_startToken);
  if (RedLightRunner* p = player.get(); p && _diedToken) p->died.Remove(_diedToken);
  if (RaceClock* clock = RaceClock::Current()) {
    clock->Kill(_tween);
    clock->Kill(_search);
    clock->Kill(_dollTween);
    clock->Kill(_arm);
  }
}

}  // namespace MiniGames::RedLight::Scripts
