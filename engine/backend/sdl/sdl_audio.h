#pragma once
// The SDL audio device and the mixer it pulls from. Clips are WAV files converted once to mono
// floats; calls from the game thread lock the device for the few instructions they take.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/backend/audio/voice_mixer.h"

namespace engine {

class SdlAudio {
 public:
  // Opens the default output (SDL_AUDIODRIVER=dummy works without sound hardware); null
  // (logged) when there is none, and the game runs silent.
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio();

  // The clip of a WAV file, loaded on first use; null (logged once) when it cannot be read.
  std::shared_ptr<const AudioClipData> LoadClip(const std::string& path);

  VoiceMixer::VoiceId Play(std::shared_ptr<const AudioClipData> clip, float volume, float pitch, bool loop,
                           float pan = 0.0f);
  void Set(VoiceMixer::VoiceId id, float volume, float pitch, float pan);
  void Stop(VoiceMixer::VoiceId id);
  bool IsPlaying(VoiceMixer::VoiceId id);
  // Silences the device while the app is paused.
  void SetPaused(bool paused);
  int sampleRate() const { return _rate; }

 private:
  explicit SdlAudio(int rate) : _rate(rate), _mixer(rate) {}
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  int _rate;
  VoiceMixer _mixer;
  std::map<std::string, std::shared_ptr<const AudioClipData>> _clips;  // null: failed to load
};

}  // namespace engine
