/*
 * Turns gameplay and race events into one-shot sounds. The constructor loads the clips and creates
 * the object that owns the subscriptions; Attach subscribes to the events that span races, OnRace
 * to those of a single race, and their handlers all end in Play. The handlers capture this, so
 * none of them may outlive the RaceSounds object.
 */
#include "app/player/race_sounds.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/audio/audio_manager.h"
#include "game/gameplay_controller.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"

namespace app {

using MiniGames::RedLight::Scripts::RedLightLevelController;
using MiniGames::RedLight::Scripts::RedLightRunner;

RaceSounds::RaceSounds(engine::World& world) : _world(world) {
  engine::GameObject* owner = _world.CreateObject("RaceSounds");
  // The owner has to survive scene changes, since the subscriptions tied to it would otherwise end
  // with the scene.
  _world.DontDestroyOnLoad(owner);
  _owner = owner;
  _green = engine::AudioClip::Load("Sounds/GreenLight");
  _red = engine::AudioClip::Load("Sounds/RedLight");
  _warning = engine::AudioClip::Load("Sounds/Warning");
  _shot = engine::AudioClip::Load("Sounds/Shot");
  _win = engine::AudioClip::Load("Sounds/PointCollect");
  _lose = engine::AudioClip::Load("Sounds/FailCry");
}

RaceSounds::~RaceSounds() {
  // needMuzzle is static and outlives this object, so its handler is removed by token. A zero
  // token means Attach was not called.
  if (_shotToken) RedLightRunner::needMuzzle.Remove(_shotToken);
  // Listeners owned by the object go quiet with it.
  if (engine::GameObject* owner = _owner.get()) _world.DestroyImmediate(owner);
}

void RaceSounds::Attach(GameplayController& gameplay) {
  const engine::Object* owner = _owner.get();
  gameplay.OnGameplayFinished.Add([this](bool success) { Play(success ? _win : _lose, 0.9f); }, owner);
  // One sound per shot fired, whoever the target.
  _shotToken = RedLightRunner::needMuzzle.Add([this](engine::Vector3, float) { Play(_shot, 0.7f); }, owner);
}

void RaceSounds::OnRace(RedLightLevelController& race) {
  const engine::Object* owner = _owner.get();
  // The handler keeps a Ref, not the raw reference, so it can test whether the race still exists
  // before reading isActive.
  engine::Ref<RedLightLevelController> ref = &race;
  // A decided race goes on behind its finish panel without its cues.
  race.lightActivated.Add(
      [this, ref](RedLightLevelController::LightColor light) {
        if (ref && ref->isActive)
          Play(light == RedLightLevelController::LightColor::Green ? _green : _red, 0.8f);
      },
      owner);
  race.OnWarningChanged.Add(
      [this](bool shown) {
        // The event also reports the warning being hidden, which stays silent.
        if (shown) Play(_warning, 0.9f);
      },
      owner);
}

void RaceSounds::Play(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
  // With no audio manager present the sound is simply dropped.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(clip, volume);
}

}  // namespace app
