#include "app/player/race_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/audio_source.h"
#include "game/gameplay_controller.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"

namespace app {

using MiniGames::RedLight::Scripts::RedLightLevelController;
using MiniGames::RedLight::Scripts::RedLightRunner;

RaceSounds::~RaceSounds() {
  if (_shotToken) RedLightRunner::needMuzzle.Remove(_shotToken);
  // Listeners owned by the source's object go quiet with it.
  if (engine::AudioSource* source = _source.get()) _world.DestroyImmediate(&source->gameObject());
}

engine::AudioSource* RaceSounds::Source() {
  if (!_source) {
    engine::GameObject* object = _world.CreateObject("RaceSounds");
    _world.DontDestroyOnLoad(object);
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    _source = source;
    _green = engine::AudioClip::Load("Sounds/GreenLight");
    _red = engine::AudioClip::Load("Sounds/RedLight");
    _shot = engine::AudioClip::Load("Sounds/Shot");
    _win = engine::AudioClip::Load("Sounds/PointCollect");
    _lose = engine::AudioClip::Load("Sounds/FailCry");
  }
  return _source.get();
}

void RaceSounds::Attach(GameplayController& gameplay) {
  const engine::Object* owner = &Source()->gameObject();
  gameplay.OnGameplayFinished.Add([this](bool success) { Play(success ? _win : _lose, 0.9f); }, owner);
  // One sound per shot fired, whoever the target.
  _shotToken = RedLightRunner::needMuzzle.Add([this](engine::Vector3, float) { Play(_shot, 0.7f); }, owner);
}

void RaceSounds::OnRace(RedLightLevelController& race) {
  const engine::Object* owner = &Source()->gameObject();
  race.lightActivated.Add(
      [this](RedLightLevelController::LightColor light) {
        Play(light == RedLightLevelController::LightColor::Green ? _green : _red, 0.8f);
      },
      owner);
}

void RaceSounds::Play(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
  engine::AudioSource* source = _source.get();
  if (source && clip) source->PlayOneShot(clip, volume);
}

}  // namespace app
