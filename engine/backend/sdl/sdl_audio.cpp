/*
 * Plays clips through an SDL output device. SDL calls Callback on its audio thread to pull stereo
 * floats from the mixer, while the game thread changes voices through Play, Set and Stop; both
 * sides share the mixer, so those calls hold the device lock. LoadClip works beside this, turning
 * WAV files into cached mono clips that Play then takes.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include "engine/core/log.h"

namespace engine {
namespace {

// Locks the device for the lifetime of the scope.
class DeviceLock {
 public:
  // While the lock is held SDL does not run the callback, so the mixer cannot change in the middle
  // of a mix.
  explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(_device); }
  ~DeviceLock() { SDL_UnlockAudioDevice(_device); }

 private:
  SDL_AudioDeviceID _device;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("SdlAudio::Open(): no audio ({}); the game runs silent", SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudio::Callback;
  // Created before the device opens, because the callback receives this pointer as its userdata.
  std::unique_ptr<SdlAudio> audio(new SdlAudio(want.freq));
  want.userdata = audio.get();
  // Allowing no changes makes SDL convert for the hardware, so the callback can rely on the wanted
  // format.
  audio->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio->_device) {
    Log::Warning("SdlAudio::Open(): no audio device ({}); the game runs silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; the callback starts running here.
  SDL_PauseAudioDevice(audio->_device, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  // Closing ends the callbacks before the mixer member is destroyed.
  if (_device) SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  // A stereo frame is two floats, 8 bytes, so a 4096-byte buffer asks for 512 frames.
  audio->_mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

std::shared_ptr<const AudioClipData> SdlAudio::LoadClip(const std::string& path) {
  if (auto found = _clips.find(path); found != _clips.end()) return found->second;
  // The entry starts out null and each failure below leaves it so; the next call returns that null
  // without reading the file again.
  std::shared_ptr<const AudioClipData>& slot = _clips[path];
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
    Log::Error("SdlAudio::LoadClip(): cannot read {}: {}", path, SDL_GetError());
    return slot;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
    Log::Error("SdlAudio::LoadClip(): cannot convert {}: {}", path, SDL_GetError());
    SDL_FreeWAV(data);
    return slot;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // mono become 4000 bytes of floats.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("SdlAudio::LoadClip(): cannot convert {}: {}", path, SDL_GetError());
    return slot;
  }
  // len_cvt holds the result's size only if a conversion ran.
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  auto clip = std::make_shared<AudioClipData>();
  clip->name = path;
  clip->sampleRate = spec.freq;
  const float* samples = reinterpret_cast<const float*>(buffer.data());
  clip->samples.assign(samples, samples + bytes / static_cast<int>(sizeof(float)));
  slot = std::move(clip);
  return slot;
}

VoiceMixer::VoiceId SdlAudio::Play(std::shared_ptr<const AudioClipData> clip, float volume, float pitch, bool loop,
                                   float pan) {
  DeviceLock lock(_device);
  return _mixer.Play(std::move(clip), volume, pitch, loop, pan);
}

void SdlAudio::Set(VoiceMixer::VoiceId id, float volume, float pitch, float pan) {
  DeviceLock lock(_device);
  _mixer.Set(id, volume, pitch, pan);
}

void SdlAudio::Stop(VoiceMixer::VoiceId id) {
  DeviceLock lock(_device);
  _mixer.Stop(id);
}

bool SdlAudio::IsPlaying(VoiceMixer::VoiceId id) {
  DeviceLock lock(_device);
  return _mixer.IsPlaying(id);
}

void SdlAudio::SetPaused(bool paused) { SDL_PauseAudioDevice(_device, paused ? 1 : 0); }

}  // namespace engine
