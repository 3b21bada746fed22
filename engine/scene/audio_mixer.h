#pragma once
// Where sound is played. The desktop backend implements it over its audio device; headless runs
// use NullMixer, which plays nothing but keeps time, so a sound ends after its length / pitch.
// Voices are numbered from 1; 0 is no voice.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/audio_clip.h"

namespace engine {

struct VoiceSettings {
  float gain = 1.0f;  // final loudness: source volume x fall-off x listener volume
  float pitch = 1.0f;
  bool loop = false;
};

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;
  // The clip of a resource name, or null when it cannot be found.
  virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view name) = 0;
  // Starts a voice at time seconds into the clip.
  virtual uint32_t Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                         float time) = 0;
  virtual void Update(uint32_t voice, const VoiceSettings& settings) = 0;
  virtual void StopVoice(uint32_t voice) = 0;
  virtual bool IsPlaying(uint32_t voice) const = 0;
  // Seconds into the clip.
  virtual float Time(uint32_t voice) const = 0;
  virtual void SetTime(uint32_t voice, float time) = 0;
  // Real seconds since the last frame (the scene system calls it at the start of each frame).
  virtual void Advance(float seconds) = 0;

  // The installed mixer (a NullMixer unless one was installed).
  static AudioMixer& Current();
  static void Install(std::unique_ptr<AudioMixer> mixer);
  static void Reset();
};

// Silent playback that keeps time. Clip lengths are those defined here, else defaultClipLength.
class NullMixer : public AudioMixer {
 public:
  float defaultClipLength = 1.0f;

  void DefineClip(std::string name, float length);
  std::shared_ptr<const AudioClip> LoadClip(std::string_view name) override;
  uint32_t Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, float time) override;
  void Update(uint32_t voice, const VoiceSettings& settings) override;
  void StopVoice(uint32_t voice) override;
  bool IsPlaying(uint32_t voice) const override;
  float Time(uint32_t voice) const override;
  void SetTime(uint32_t voice, float time) override;
  void Advance(float seconds) override;
  // The settings a playing voice was last given (tests read the gain).
  const VoiceSettings* Settings(uint32_t voice) const;
  int playingCount() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    float time = 0.0f;
    uint32_t id = 0;  // 0: free slot
  };
  Voice* Find(uint32_t voice);
  const Voice* Find(uint32_t voice) const;

  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
  std::vector<Voice> _voices;
  uint32_t _nextId = 1;
};

}  // namespace engine
