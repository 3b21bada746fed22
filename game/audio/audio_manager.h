#pragma once
// Plays short sound effects by type on two alternating players, with a per-type volume and
// pitch and a pitch rise per combo step; owns the stored sound setting.
#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/serializable_dictionary.h"

namespace engine {
class AudioSource;
struct AudioClip;
}  // namespace engine

class AudioManager : public engine::Behaviour {
 public:
  enum class AudioType : int32_t {
    ItemCollectSuccess = 0,
    ItemCollectFailure = 1,
    StartGateAngel = 2,
    StartGateDevil = 3,
    CharacterChanged = 4,
    GateSuccess = 5,
    GateFailure = 6,
    PointCollect = 7,
    ChestOpened = 8,
    FailFly = 9,
    FailCry = 10,
    FailFall = 11,
    FlyingObstacle = 12,
    Gayser = 13,
  };
  struct AudioClipInfo {
    std::shared_ptr<const engine::AudioClip> audioClip;
    float volume = 1.0f;
    float pitch = 1.0f;
  };
  using AudioDictionary = SerializableDictionary<AudioType, AudioClipInfo>;

  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioSource> audioSource2;
  // Plays the untyped effects (clicks, the race's cues) over one another.
  engine::Ref<engine::AudioSource> effectsSource;
  AudioDictionary audiosNew;
  float comboPitchIncrease = 0.0f;
  float fadeOutSpeed = 0.0f;  // reserved: the previous sound is not faded

  // The component, set at creation.
  static AudioManager* Instance();

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled) { _enabled = enabled; }
  // Switches sound on or off and stores the choice.
  void AudioEnabled(bool isEnabled);
  // Plays the sound of audioType on the next player; nothing when sound is off or the type has
  // no sound (logged).
  void RequestAudio(AudioType audioType, int32_t combo = 0);

  // Plays clip once over whatever plays, when sound is on; volume scales the clip.
  void PlayOneShot(const std::shared_ptr<const engine::AudioClip>& clip, float volume = 1.0f);

  // The player the next sound starts on: 0 = audioSource, 1 = audioSource2.
  int32_t nextPlayerIndex() const { return _index; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t _index = 0;
  bool _enabled = true;
};

const char* ToString(AudioManager::AudioType type);
