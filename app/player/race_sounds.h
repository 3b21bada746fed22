#pragma once
// The race's sound effects, played from outside the race by listening to it: a cue for each
// light change of a race still running, a rising cue when the doll starts turning (the warning
// before red), a shot for every shot the guards fire, a chime for a win and a cry for a loss.
// The clips ("Sounds/GreenLight", "Sounds/RedLight", "Sounds/Warning", "Sounds/Shot",
// "Sounds/PointCollect", "Sounds/FailCry") go through the audio manager, so the stored sound
// setting silences them.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_clip.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
}
class GameplayController;

namespace app {

class RaceSounds {
 public:
  explicit RaceSounds(engine::World& world);
  ~RaceSounds();
  RaceSounds(const RaceSounds&) = delete;
  RaceSounds& operator=(const RaceSounds&) = delete;

  // Listens to the shell's gameplay ends and the guards' shots; call once the scene is built.
  void Attach(GameplayController& gameplay);
  // Listens to a newly built race's lights and warnings.
  void OnRace(MiniGames::RedLight::Scripts::RedLightLevelController& race);

 private:
  static void Play(const std::shared_ptr<const engine::AudioClip>& clip, float volume);

  engine::World& _world;
  engine::Ref<engine::GameObject> _owner;  // the subscriptions end with it
  std::shared_ptr<const engine::AudioClip> _green, _red, _warning, _shot, _win, _lose;
  engine::SubscriptionToken _shotToken = 0;
};

}  // namespace app
