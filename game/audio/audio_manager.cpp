/*
 * Plays typed sounds on two players in turn and untyped clips on a third, all behind one on/off
 * flag. Awake() publishes the component as its world's instance and loads the flag from the
 * player's preferences. Typed requests look up their clip, volume and pitch in audiosNew, while
 * one-shots bring their own clip and volume.
 */
#include "game/audio/audio_manager.h"

#include "engine/core/log.h"
#include "engine/core/world_local.h"
#include "engine/data/player_prefs.h"
#include "engine/scene/audio_clip.h"
#include "engine/scene/audio_source.h"
#include "game/player_pref_keys.h"

namespace {
// Each world has its own AudioManager.
engine::Ref<AudioManager>& Slot() {
  static engine::WorldLocal<engine::Ref<AudioManager>> slot;
  return slot.Get();
}
}  // namespace

const char* ToString(AudioManager::AudioType type) {
  // The names follow the enum's numeric order. A new type needs its name at the same position and
  // a higher limit in the check below, which turns values outside the table into "Unknown".
  static const char* const kNames[] = {"ItemCollectSuccess",
                                       "ItemCollectFailure",
                                       "StartGateAngel",
                                       "StartGateDevil",
                                       "CharacterChanged",
                                       "GateSuccess",
                                       "GateFailure",
                                       "PointCollect",
                                       "ChestOpened",
                                       "FailFly",
                                       "FailCry",
                                       "FailFall",
                                       "FlyingObstacle",
                                       "Gayser"};
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < 14 ? kNames[i] : "Unknown";
}

AudioManager* AudioManager::Instance() { return Slot().get(); }

void AudioManager::Awake() {
  Slot() = this;
  if (engine::PlayerPrefs::HasKey(PlayerPrefKeys::IsSoundEnabled)) {
    // Only a stored 1 means on. With nothing stored, the else branch turns sound on and saves that
    // choice.
    _enabled = engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsSoundEnabled, 1) == 1;
  } else {
    PlayerPrefKeys::SetIsSoundEnabled(1);
    _enabled = true;
  }
}

void AudioManager::OnDestroy() {
  // If a later component has taken the slot, destroying this one must leave that entry in place.
  if (Slot() == this) Slot().Reset();
}

// SetEnabled() changes the flag for this component only, whereas this also saves it for the next
// Awake().
void AudioManager::AudioEnabled(bool isEnabled) {
  _enabled = isEnabled;
  PlayerPrefKeys::SetIsSoundEnabled(isEnabled ? 1 : 0);
}

void AudioManager::RequestAudio(AudioType audioType, int32_t combo) {
  if (!_enabled) return;
  const AudioClipInfo* info = audiosNew.Find(audioType);
  if (!info) {
    engine::Log::Error("AudioManager.RequestAudio: no sound is set for {}", ToString(audioType));
    return;
  }
  engine::AudioSource* player = (_index == 0 ? audioSource : audioSource2).get();
  if (!player) {
    engine::Log::Error("AudioManager.RequestAudio: audio player {} is missing", _index + 1);
    return;
  }
  player->volume = info->volume;
  // The rise is linear and starts from the type's own pitch: pitch 1 with an increase of 0.05 and
  // combo 3 plays at 1.15.
  player->pitch = info->pitch + comboPitchIncrease * static_cast<float>(combo);
  player->clip = info->audioClip;
  player->Play();
  // Alternating leaves the previous sound's player untouched when the next one starts; a third
  // sound reuses the first player. A type without a sound returns earlier and does not use up a
  // turn.
  _index = 1 - _index;
}

void AudioManager::PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
  if (!_enabled || !clip) return;
  engine::AudioSource* player = effectsSource.get();
  if (!player) {
    engine::Log::Error("AudioManager.PlayOneShot: the effects player is missing");
    return;
  }
  // The clip is handed over with its volume, so the player's own clip, volume and pitch are not
  // set here, nor does the turn of the two typed players change.
  player->PlayOneShot(clip, volume);
}
