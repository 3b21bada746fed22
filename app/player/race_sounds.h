#pragma once
// The race's sound effects, played from outside the race by listening to it: a cue for each
// light change, a shot for every shot the guards fire, a chime for a win and a cry for a loss.
// The clips ("Sounds/GreenLight", "Sounds/RedLight", "Sounds/Shot", "Sounds/PointCollect",
// "Sounds/FailCry") go through one flat audio source of the engine that lives in the world.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_clip.h"

namespace engine {
class AudioSource;
class World;
}  // namespace engine
namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
}
class GameplayController;

namespace app {

class RaceSounds {
 public:
  explicit RaceSounds(engine::World& world) : _world(world) {}
  ~RaceSounds();
  RaceSounds(const RaceSounds&) = delete;
  RaceSounds& operator=(const RaceSounds&) = delete;

  // Listens to the shell's gameplay ends and the guards' shots; call once the scene is built.
  void Attach(GameplayController& gameplay);
  // Listens to a newly built race's lights.
  void OnRace(MiniGames::RedLight::Scripts::RedLightLevelController& race);

 private:
  void Play(const std::shared_ptr<const engine::AudioClip>& clip, float volume);
  engine::AudioSource* Source();

  engine::World& _world;
  engine::Ref<engine::AudioSource> _source;
  std::shared_ptr<const engine::AudioClip> _green, _red, _shot, _win, _lose;
  engine::SubscriptionToken _shotToken = 0;
};

}  // namespace app
