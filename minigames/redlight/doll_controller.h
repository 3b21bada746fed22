#pragma once
// The doll: turns its head between the two lights and runs the search on every red light:
// camera to the doll's view, runners tinted safe or caught, the caught ones killed one after
// the other (the player first), then the camera comes back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "minigames/redlight/race_clock.h"
#include "minigames/redlight/red_light_level_controller.h"

namespace engine {
class Animator;
class GameObject;
class Material;
}  // namespace engine

namespace MiniGames::RedLight::Scripts {

class RedLightBot;
class RedLightRunner;

class DollController : public engine::Behaviour {
 public:
  static constexpr float kTurnTime = 0.5f;
  static constexpr float kFacingAway = 178.0f;  // head yaw on green
  static constexpr float kFacing = 1.0f;        // head yaw on red
  // How close to kFacingAway the head must be to count as turned away.
  static constexpr float kFacingAwayTolerance = 0.5f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> head;

  // Turns the head (local Euler angles, no shortest-path wrap) for the light over 0.5 s.
  void ChangeLightColor(RedLightLevelController::LightColor lightColor);
  // Tints the runners at once and starts the search routine over bots (which it edits).
  using MaterialRef = std::shared_ptr<engine::Material>;
  void Search(std::vector<engine::Ref<RedLightBot>>& bots, RedLightRunner* player, const MaterialRef& red,
              const MaterialRef& green, std::function<void()> onComplete);
  void StartDoll();
  bool IsSearching() const { return _searching; }
  // True while the head is turned away from the runners (within the tolerance of its green-light
  // yaw): from the end of its turn on green until it starts turning back. No head: false.
  bool IsFacingAway() const;

 protected:
  void OnDestroy() override;

 private:
  // The search routine (scaled time).
  engine::Routine SearchRoutine();
  // Looks at the caught player, tints it red, waits, kills it.
  engine::Routine ShootPlayer(float wait);

  // Cameras are switched only while the race is running: a search behind the result screen
  // must not change what the next menu is seen through.
  bool RaceActive() const;
  // The player when it is caught and not killed yet.
  RedLightRunner* PlayerToShoot() const;

  std::vector<engine::Ref<RedLightBot>>* _bots = nullptr;
  engine::Ref<RedLightLevelController> _race;
  engine::Ref<RedLightRunner> _player;
  MaterialRef _red;
  std::function<void()> _onComplete;
  float _waitTime = 0.5f;
  bool _killedPlayer = false;
  bool _searching = false;
};

}  // namespace MiniGames::RedLight::Scripts
