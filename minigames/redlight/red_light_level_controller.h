#pragma once
// The root component of a red-light level: runs one race. On start it shows the first light,
// lets the runners go on green 3 s later, then alternates green and red for random durations;
// on every red it arms the guards and hands over to the doll's search. The cycle runs on
// real-time delayed calls; only the countdown uses scaled frame time. The race is lost when the
// player is shot or the time runs out; the player reports its own win.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/level/level_manager.h"
#include "minigames/redlight/effect_pool.h"
#include "minigames/redlight/race_clock.h"
#include "minigames/redlight/red_light_settings.h"

namespace MiniGames::RedLight::Scripts {

class BotSpawner;
class DollController;
class FinishController;
class RedLightRunner;
}  // namespace MiniGames::RedLight::Scripts
namespace engine {
class Material;
class Text;
}  // namespace engine
namespace MiniGames::RedLight::Scripts {

class RedLightLevelController : public Level::LevelManager {
 public:
  enum class LightColor : int32_t { Red = 0, Green = 1 };
  enum class GameState : int32_t { NotStarted = 0, Green = 1, Red = 2, Doll = 3, Finished = 4 };

  static constexpr float kStartDelay = 3.0f;   // real seconds from the start to the first green
  static constexpr float kDollLead = 0.5f;     // the doll turns this long before red
  static constexpr float kArmDelay = 0.5f;     // red to the search being armed
  static constexpr float kSearchDelay = 0.5f;  // armed to the search
  static constexpr float kFailDelay = 4.0f;    // real seconds to the failure screen

  // Authored on the level template.
  engine::Vector2 greenLightRange{2.0f, 4.0f};
  float time = 60.0f;
  LightColor currentLight = LightColor::Red;
  engine::Ref<RedLightRunner> player;
  RedLightSettings levelSettings;
  engine::Ref<BotSpawner> botSpawner;
  engine::Ref<DollController> dollController;
  engine::Ref<FinishController> finishController;
  std::string bloodSmashNoBlood;  // hit-effect template
  EffectPool hitEffects;          // its copies, reused shot after shot
  std::shared_ptr<engine::Material> defaultMaterial, redMaterial, greenMaterial;

  // Run time.
  GameState gameState = GameState::NotStarted;
  int32_t turn = 0;

  engine::Event<LightColor> lightActivated;
  engine::Event<> onGameStarted;
  engine::Event<> pauseGame;
  engine::Event<> continueGame;
  // The warning before red: raised with true when the doll starts turning towards the runners
  // and with false at the red light (or when the race is decided first).
  engine::Event<bool> OnWarningChanged;

  // Starts the race (once per level; later calls are ignored). Called before the level's start
  // step (start pressed in the frame it was built), it takes effect at that step, so the HUD,
  // the bots and the caption see the race's first light.
  void StartLevel() override;
  // Ends the race as a loss; only while the race is active.
  void FinishGame(RedLightRunner* obj);
  // The HUD's caption and countdown texts.
  void SetTexts(engine::Text* infoText, engine::Text* timeText);
  float timeLeft() const { return _timeLeft; }
  // The doll is turning towards (or already facing) the runners and red has not come yet.
  bool IsWarning() const { return _warning; }

  // "Red" / "Green".
  static const char* ToString(LightColor light);
  // The countdown text: "MM:SS", minutes at least two digits, truncated towards zero.
  static std::string FormatTime(float seconds);
  // The same into out (at least 12 chars); returns its length. Allocates nothing.
  static size_t FormatTime(float seconds, char* out, size_t size);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ChangeLight();
  void ScheduleNextChange();
  void PauseGame();
  void SearchFinished();
  void ResetColors();
  void WriteCaption();
  void SetWarning(bool shown);

  float _timeLeft = 0.0f;
  int _shownSeconds = -1;
  bool _warning = false;  // the countdown text is rewritten when its second changes
  TimerHandle _tween, _dollTween, _search, _arm;
  engine::Ref<engine::Text> _infoText, _timeText;
  engine::SubscriptionToken _startToken = 0, _diedToken = 0;
  bool _started = false, _startPending = false;
  engine::Event<>* _startedEvent = nullptr;
};

}  // namespace MiniGames::RedLight::Scripts
