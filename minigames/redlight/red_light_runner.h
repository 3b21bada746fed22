#pragma once
// Base of every contestant: moves forward with a smoothed speed at each physics step, is caught
// when it tries to run on red while still moving, detects the finish line, and plays the death
// sequence when the doll's search kills it. Caught (isDied) and killed (Kill) are two steps.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/world_local.h"
#include "engine/math/vector.h"
#include "engine/routines/routine.h"
#include "minigames/redlight/race_clock.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class Renderer;
class Text;
}  // namespace engine

namespace MiniGames::RedLight::Scripts {

class RedLightLevelController;

class RedLightRunner : public engine::Behaviour {
 public:
  enum class State { Stand = 0, Run = 1 };

  static constexpr const char* kMoveSpeed = "MoveSpeed";
  static constexpr const char* kDie = "Die";
  static constexpr const char* kWin = "Win";
  static constexpr float kMuzzleFlight = 0.2f;  // a shot's flight; the hit lands after it
  static constexpr float kAfterHit = 0.05f;

  // Authored on the runner template.
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::Text> infoText;
  std::vector<engine::Ref<engine::GameObject>> hitPoints;
  // The player's mark at its feet (none on bots); no colouring of the runner changes it.
  engine::Ref<engine::GameObject> marker;

  State state = State::Stand;
  float runSpeed = 0.0f, acceleration = 0.0f, deceleration = 0.0f;
  float targetSpeed = 0.0f, currentSpeed = 0.0f;
  bool isActive = false;
  bool isDied = false;
  bool isWin = false;
  int32_t ID = 0;
  bool pauseGame = false;
  engine::Ref<RedLightLevelController> levelController;
  engine::Ref<engine::GameObject> finishLine;
  engine::Event<RedLightRunner*> died;

  // Shared by all runners: a shot's target point and flight time; a bot's death began.
  static engine::WorldEvent<engine::Vector3, float> needMuzzle;  // each world has its own
  static engine::WorldEvent<> runnerKilled;

  void StartRunner() { isActive = true; }
  virtual void PauseGame() {}
  void ContinueGame() { pauseGame = false; }
  virtual void Win();
  virtual void Dead();
  // The death: once per runner; a killed runner is never killed again.
  virtual void Kill();
  bool IsKilled() const { return _killed; }
  virtual void KillShots();
  void SetColor(const std::shared_ptr<engine::Material>& material);

 protected:
  // The runner start step: finds the race, copies its speeds, subscribes to its events.
  virtual void RunnerStart();
  void Start() override { RunnerStart(); }
  void FixedUpdate() override;
  void OnDestroy() override;

  // One shot (routine, scaled time): the muzzle flash towards a random hit point, 0.2 s, the
  // hit effect there, 0.05 s.
  engine::Routine Shot();

 private:
  engine::Routine BotShots();
  // World z of the runner from its local position: the hierarchy above the runner is fixed
  // and unscaled during a race, so the parent's mapping is taken once when the runner starts.
  float WorldZ(engine::Vector3 local) const {
    return _parentZ.x * local.x + _parentZ.y * local.y + _parentZ.z * local.z + _parentZ.w;
  }

  engine::Vector4 _parentZ{0.0f, 0.0f, 1.0f, 0.0f};  // world z = dot(xyz, local) + w
  float _finishZ = 0.0f;
  bool _hasFinish = false;
  bool _killed = false;
};

}  // namespace MiniGames::RedLight::Scripts
