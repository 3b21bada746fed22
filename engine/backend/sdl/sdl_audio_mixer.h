#pragma once
// The engine's audio mixer over the SDL audio device. A clip's resource name is a WAV file under
// the resources root ("Sounds/Shot" -> <root>/Sounds/Shot.wav), converted once to mono floats.
// Calls from the game thread lock the device for the few instructions they take.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/audio/voice_mixer.h"
#include "engine/scene/audio_mixer.h"

namespace engine {

class SdlAudioMixer : public AudioMixer {
 public:
  // Opens the default output (SDL_AUDIODRIVER=dummy works without sound hardware); null
  // (logged) when there is none, and the game keeps the silent mixer.
  static std::unique_ptr<SdlAudioMixer> Open();
  // A mixer without a device, for offline rendering: each Advance mixes that much time onto
  // recorded(), so the sound follows the frames' clock exactly.
  static std::unique_ptr<SdlAudioMixer> OpenOffline(int rate = 44100);
  ~SdlAudioMixer() override;

  std::shared_ptr<const AudioClip> LoadClip(std::string_view name) override;
  uint32_t Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, float time) override;
  void Update(uint32_t voice, const VoiceSettings& settings) override;
  void StopVoice(uint32_t voice) override;
  bool IsPlaying(uint32_t voice) const override;
  float Time(uint32_t voice) const override;
  void SetTime(uint32_t voice, float time) override;
  // The device keeps its own time; an offline mixer mixes here.
  void Advance(float seconds) override;

  // Silences the device while the app is paused.
  void SetPaused(bool paused);
  int sampleRate() const { return _rate; }
  // Interleaved stereo floats mixed so far (offline mixers only).
  const std::vector<float>& recorded() const { return _recorded; }
  // Drops what was mixed so far; the voices play on.
  void ClearRecorded() { _recorded.clear(); }
  // Writes recorded() as a 16-bit stereo WAV; false (logged) when the file cannot be written.
  bool WriteRecordedWav(const std::string& path) const;

 private:
  struct Loaded {
    std::shared_ptr<const AudioClip> clip;  // null: the file could not be used (logged once)
    std::shared_ptr<const ClipSamples> samples;
  };
  explicit SdlAudioMixer(int rate) : _rate(rate), _mixer(rate) {}
  static void Callback(void* self, Uint8* stream, int bytes);
  static std::shared_ptr<const ClipSamples> ReadWav(const std::string& path);

  SDL_AudioDeviceID _device = 0;
  int _rate;
  mutable VoiceMixer _mixer;
  std::map<std::string, Loaded, std::less<>> _clips;
  bool _offline = false;
  double _pendingFrames = 0.0;  // offline: mixed time not yet a whole frame
  std::vector<float> _recorded;
};

}  // namespace engine
