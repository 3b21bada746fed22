#pragma once
// The guards and the finish line: makes the guards aim and relax on the race's cue and, for
// every shot at a runner, sends a muzzle flash from a random guard's gun to the hit point,
// until the race has been decided.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "minigames/redlight/effect_pool.h"

namespace engine {
class GameObject;
}

namespace MiniGames::RedLight::Scripts {

class PinkMan;

class FinishController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PinkMan>> pinkMen;
  engine::Ref<engine::GameObject> finishLine;
  std::string muzzlePrefab;  // muzzle-flash template; its copies are reused shot after shot

  void Shot();
  void Idle();
  // Listener of the runners' needMuzzle: a flash flies from a guard to position in time.
  void GetMuzzle(engine::Vector3 position, float time);
  // Listener of the gameplay's end: no more flashes.
  void StopMuzzle(bool success);
  engine::GameObject* lastMuzzle() const { return _lastmuzzle.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void FireAll(const char* trigger);

  EffectPool _muzzles;
  engine::Ref<engine::GameObject> _lastmuzzle;
  engine::SubscriptionToken _finishedToken = 0;
};

}  // namespace MiniGames::RedLight::Scripts
