#include "minigames/redlight/red_light_level_controller.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/race_shell.h"
#include "engine/ui/text.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_runner.h"

namespace MiniGames::RedLight::Scripts {
namespace {
constexpr const char* kLightSuffix = " LIGHT";

RaceClock* Clock() {
  RaceClock* clock = RaceClock::Current();
  if (!clock) engine::Log::Error("RedLightLevelController: no race clock installed");
  return clock;
}
}  // namespace

const char* RedLightLevelController::ToString(LightColor light) {
  return light == LightColor::Green ? "Green" : "Red";
}

std::string RedLightLevelController::FormatTime(float seconds) {
  const float t = std::max(seconds, 0.0f);
  const int minutes = static_cast<int>(t / 60.0f);
  const int secs = static_cast<int>(std::fmod(t, 60.0f));
  return fmt::format("{:02}:{:02}", minutes, secs);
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
  WriteCaption();
  isActive = true;
  lightActivated.Invoke(currentLight);
  gameState = GameState::Red;
  if (RaceClock* clock = Clock())
    _tween = clock->After(kStartDelay, TimeKind::Real, [this] {
      if (DollController* doll = dollController.get()) doll->ChangeLightColor(LightColor::Green);
      ChangeLight();
      onGameStarted.Invoke();
    }, this);
}

void RedLightLevelController::ChangeLight() {
  const LightColor old = currentLight;
  currentLight = old == LightColor::Green ? LightColor::Red : LightColor::Green;
  gameState = old == LightColor::Green ? GameState::Red : GameState::Green;
  lightActivated.Invoke(currentLight);
  ++turn;
  if (currentLight == LightColor::Green) {
    ScheduleNextChange();
  } else if (RaceClock* clock = Clock()) {
    _arm = clock->After(kArmDelay, TimeKind::Real, [this] { PauseGame(); }, this);
  }
  WriteCaption();
}

void RedLightLevelController::ScheduleNextChange() {
  RaceClock* clock = Clock();
  if (!clock) return;
  const float r = engine::Random::Range(greenLightRange.x, greenLightRange.y);
  const bool green = currentLight == LightColor::Green;
  const float change = green ? r : r * 0.5f;
  const float turnAt = green ? std::max(r - kDollLead, 0.0f) : change;
  const LightColor coming = green ? LightColor::Red : LightColor::Green;
  clock->Kill(_dollTween);
  clock->Kill(_tween);
  _dollTween = clock->After(turnAt, TimeKind::Real, [this, coming] {
    if (DollController* doll = dollController.get()) doll->ChangeLightColor(coming);
  }, this);
  _tween = clock->After(change, TimeKind::Real, [this] { ChangeLight(); }, this);
  continueGame.Invoke();
}

void RedLightLevelController::PauseGame() {
  pauseGame.Invoke();
  gameState = GameState::Doll;
  if (FinishController* finish = finishController.get()) finish->Shot();
  RaceClock* clock = Clock();
  if (!clock) return;
  _search = clock->After(kSearchDelay, TimeKind::Real, [this] {
    DollController* doll = dollController.get();
    BotSpawner* spawner = botSpawner.get();
    if (!doll || !spawner) {
      engine::Log::Error("RedLightLevelController: dollController or botSpawner is not set");
      return;
    }
    doll->Search(spawner->bots, player.get(), redMaterial, greenMaterial, [this] { SearchFinished(); });
  }, this);
}

void RedLightLevelController::SearchFinished() {
  ScheduleNextChange();
  ResetColors();
  if (FinishController* finish = finishController.get()) finish->Idle();
}

void RedLightLevelController::ResetColors() {
  if (RedLightRunner* p = player.get()) p->SetColor(defaultMaterial);
  if (BotSpawner* spawner = botSpawner.get())
    for (auto& bot : spawner->bots)
      if (RedLightBot* b = bot.get()) b->SetColor(defaultMaterial);
}

void RedLightLevelController::Update() {
  if (!isActive) return;
  const RedLightRunner* p = player.get();
  if (p && p->isWin) return;
  if (_timeLeft <= 0.0f) {
    FinishGame(nullptr);
    return;
  }
  _timeLeft -= engine::Time::DeltaTime();
  if (engine::Text* t = _timeText.get()) t->SetText(FormatTime(_timeLeft));
}

void RedLightLevelController::FinishGame(RedLightRunner* /*obj*/) {
  if (!isActive) return;  // the loss is reported once, and never after a time-out or win
  if (RaceClock* clock = RaceClock::Current()) clock->Kill(_tween);
  isActive = false;
  if (RaceShell* shell = RaceShell::Current()) shell->FinishGameplay(false, kFailDelay);
}

void RedLightLevelController::OnDestroy() {
  if (RaceShell* shell = RaceShell::Current(); shell && _startToken) shell->GameplayStarted().Remove(_startToken);
  if (RedLightRunner* p = player.get(); p && _diedToken) p->died.Remove(_diedToken);
  if (RaceClock* clock = RaceClock::Current()) {
    clock->Kill(_tween);
    clock->Kill(_search);
    clock->Kill(_dollTween);
    clock->Kill(_arm);
  }
}

}  // namespace MiniGames::RedLight::Scripts
