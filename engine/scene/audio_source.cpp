/*
 * Drives mixer voices for one main clip and a number of overlapping one-shots. Play and
 * PlayOneShot start voices and keep their ids, UpdateVoices sends fresh gain and pitch and forgets
 * voices that ended, and Stop, also run on disable, ends them all.
 */
#include "engine/scene/audio_source.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/scene/audio_listener.h"
#include "engine/scene/audio_mixer.h"
#include "engine/scene/scene_system.h"

namespace engine {

void AudioSource::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->audioSources.Add(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (SceneSystem* s = SceneSystem::Of(world())) s->audioSources.Remove(this);
}

// For a range of 1 to 5 and a distance of 3, Logarithmic gives 1/3 and Linear gives 1 - 2/4 = 0.5.
// The small floor on minDistance keeps the logarithmic curve above 0 when the minimum is 0.
float AudioSource::Attenuation(float d, float minDistance, float maxDistance, AudioRolloffMode mode) {
  const float lo = std::max(minDistance, 1e-4f);
  if (d <= lo) return 1.0f;
  if (d > maxDistance) return 0.0f;
  if (mode == AudioRolloffMode::Logarithmic) return lo / d;
  return maxDistance > lo ? Clamp01(1.0f - (d - lo) / (maxDistance - lo)) : 0.0f;
}

float AudioSource::CurrentGain() const {
  const AudioListener* listener = AudioListener::active();
  if (mute || !listener) return 0.0f;
  const float blend = Clamp01(spatialBlend);
  float spatial = 0.0f;
  if (blend > 0.0f) {
    const float d = Distance(transform().position(), listener->transform().position());
    spatial = Attenuation(d, minDistance, maxDistance, rolloffMode);
  }
  // A blend of 0.5 with a spatial factor of 0.2 gives a mix of 0.6. Negative volume counts as 0,
  // but there is no upper limit.
  return std::max(volume, 0.0f) * AudioListener::volume() * LerpUnclamped(1.0f, spatial, blend);
}

// The old voice stops even when clip is null. The start time set by SetTime is used up by one
// call, so the next Play begins at 0.
void AudioSource::Play() {
  AudioMixer& mixer = AudioMixer::Current();
  mixer.StopVoice(_voice);
  _voice = clip ? mixer.Start(clip, {CurrentGain(), pitch, loop}, _startTime) : 0;
  _startTime = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  const uint32_t voice =
      AudioMixer::Current().Start(std::move(oneShot), {CurrentGain() * volumeScale, pitch, false}, 0.0f);
  // The scale is kept because UpdateVoices recomputes the gain and must apply it again.
  if (voice != 0) _oneShots.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
  AudioMixer& mixer = AudioMixer::Current();
  mixer.StopVoice(_voice);
  _voice = 0;
  for (const OneShot& s : _oneShots) mixer.StopVoice(s.voice);
  _oneShots.clear();
}

bool AudioSource::isPlaying() const {
  const AudioMixer& mixer = AudioMixer::Current();
  if (mixer.IsPlaying(_voice)) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [&](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

float AudioSource::time() const {
  const AudioMixer& mixer = AudioMixer::Current();
  return mixer.IsPlaying(_voice) ? mixer.Time(_voice) : _startTime;
}

void AudioSource::SetTime(float seconds) {
  AudioMixer& mixer = AudioMixer::Current();
  if (mixer.IsPlaying(_voice)) {
    mixer.SetTime(_voice, seconds);
  } else {
    _startTime = std::max(seconds, 0.0f);
  }
}

void AudioSource::UpdateVoices() {
  AudioMixer& mixer = AudioMixer::Current();
  const float gain = CurrentGain();
  if (_voice != 0) {
    if (mixer.IsPlaying(_voice)) {
      mixer.Update(_voice, {gain, pitch, loop});
    } else {
      _voice = 0;
    }
  }
  // Ended one-shots are dropped first, so the loop below updates only playing voices.
  std::erase_if(_oneShots, [&](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
  for (const OneShot& s : _oneShots) mixer.Update(s.voice, {gain * s.scale, pitch, false});
}

}  // namespace engine
