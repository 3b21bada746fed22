#pragma once
// Plays clips at its object's position. A spatial source (spatialBlend 1) fades with its
// distance d to the active listener; spatialBlend mixes linearly between flat (0) and spatial (1):
//   Logarithmic: 1 up to minDistance, then minDistance / d, and 0 beyond maxDistance
//   Linear:      1 up to minDistance, then falling in a straight line to 0 at maxDistance
// Gain = volume x master volume x mix, updated each frame after the cameras move. Disabling the
// source stops it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/scene/audio_clip.h"

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;    // plays clip each time the source is enabled
  float spatialBlend = 0.0f;  // 0 flat, 1 fully positional
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

  // Plays clip from the start (or from time()), replacing what Play started before.
  void Play();
  // Plays another clip once over whatever plays; Stop ends it too.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  // Anything started by Play or PlayOneShot still sounds.
  bool isPlaying() const;
  // Seconds into the clip started by Play; setting it seeks (or sets where the next Play starts).
  float time() const;
  void SetTime(float seconds);

  // The fall-off factor at distance d for the given range and curve.
  static float Attenuation(float distance, float minDistance, float maxDistance, AudioRolloffMode mode);
  // The gain this source plays at now (before a one-shot's own scale).
  float CurrentGain() const;
  // Sends the current gain and pitch to the mixer; the scene system calls it each frame.
  void UpdateVoices();

 protected:
  void Awake() override { _oneShots.reserve(4); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    uint32_t voice;
    float scale;
  };
  uint32_t _voice = 0;
  float _startTime = 0.0f;
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
