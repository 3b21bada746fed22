/*
 * Turns named resources into clips and plays them as mixer voices, either through an SDL device or
 * offline. With a device, Callback pulls frames on SDL's audio thread, and the voice methods lock
 * the device around the shared mixer. Offline there is no such thread: Advance mixes the elapsed
 * time into a recording that WriteRecordedWav saves. LoadClip keeps the samples by name, and Start
 * needs them there, so a clip has to be loaded before it can sound.
 */
#include "engine/backend/sdl/sdl_audio_mixer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/data/resources.h"
#include "engine/scene/audio_clip.h"

namespace engine {
namespace {

// Locks the device for the lifetime of the scope.
class DeviceLock {
 public:
  // An offline mixer has no device and no audio thread to lock out.
  explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) {
    if (_device) SDL_LockAudioDevice(_device);
  }
  ~DeviceLock() {
    if (_device) SDL_UnlockAudioDevice(_device);
  }

 private:
  SDL_AudioDeviceID _device;
};

}  // namespace

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("SdlAudioMixer::Open(): no audio ({}); the game runs silent", SDL_GetError());
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &SdlAudioMixer::Callback;
  // The mixer must exist before the device opens, since SDL passes its address to the callback.
  std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer(want.freq));
  want.userdata = mixer.get();
  // No format changes are allowed, so SDL converts to the hardware's format and Callback can count
  // on stereo floats.
  mixer->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!mixer->_device) {
    Log::Warning("SdlAudioMixer::Open(): no audio device ({}); the game runs silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(mixer->_device, 0);
  return mixer;
}

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::OpenOffline(int rate) {
  std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer(rate));
  mixer->_offline = true;
  return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
  // An offline mixer did not initialise SDL audio, so it must not shut it down either.
  if (_offline) return;
  if (_device) SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::Advance(float seconds) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative times.
  if (!_offline || !(seconds > 0.0f)) return;
  _pendingFrames += static_cast<double>(seconds) * _rate;
  // Only whole frames are mixed and the fraction is carried over: at 44100 Hz, steps of 0.125 s
  // are 5512.5 frames, giving 5512 and then 5513.
  const auto frames = static_cast<size_t>(_pendingFrames);
  _pendingFrames -= static_cast<double>(frames);
  const size_t at = _recorded.size();
  _recorded.resize(at + 2 * frames);
  // The address is taken after the resize, which may have moved the recording.
  _mixer.Mix(_recorded.data() + at, static_cast<int>(frames));
}

bool SdlAudioMixer::WriteRecordedWav(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    Log::Error("SdlAudioMixer: cannot write {}", path);
    return false;
  }
  // Bytes are put out one by one, lowest first, because WAV is little-endian whatever the machine.
  const auto u32 = [&](uint32_t v) {
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, file);
  };
  const auto u16 = [&](uint16_t v) {
    const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, file);
  };
  // Each float becomes a 16-bit sample of two bytes, so one second at 44100 Hz, 88200 floats,
  // takes 176400 bytes.
  const auto bytes = static_cast<uint32_t>(_recorded.size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // This size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
  // chunk's head make 36.
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(static_cast<uint32_t>(_rate));
  // Bytes per second, from frames of two channels with two bytes each.
  u32(static_cast<uint32_t>(_rate) * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, file);
  u32(bytes);
  // Clamping comes first because converting a float beyond the int16 range is undefined. 1.0
  // becomes 32767, and 0.5 becomes 16383 since the fraction is cut off.
  for (float s : _recorded)
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  const bool ok = std::fclose(file) == 0;
  if (!ok) Log::Error("SdlAudioMixer: cannot write {}", path);
  return ok;
}

void SdlAudioMixer::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SdlAudioMixer*>(self)->_mixer.Mix(reinterpret_cast<float*>(stream),
                                                bytes / static_cast<int>(2 * sizeof(float)));
}

std::shared_ptr<const ClipSamples> SdlAudioMixer::ReadWav(const std::string& path) {
  SDL_AudioSpec format{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
    Log::Error("SdlAudioMixer::LoadClip(): cannot read {}: {}", path, SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  // Converts to mono floats but keeps the file's own rate, which is stored with the samples.
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, format.freq) <
      0) {
    Log::Error("SdlAudioMixer::LoadClip(): cannot convert {}: {}", path, SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // The conversion runs in place and can need several times the input, hence len_mult; at least 1
  // keeps room for the copy.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
  std::copy(data, data + length, buffer.begin());
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("SdlAudioMixer::LoadClip(): cannot convert {}: {}", path, SDL_GetError());
    return nullptr;
  }
  // Without a conversion len_cvt says nothing, and the bytes are already mono floats.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
  auto clip = std::make_shared<ClipSamples>();
  clip->sampleRate = format.freq;
  const float* samples = reinterpret_cast<const float*>(buffer.data());
  clip->samples.assign(samples, samples + bytes / sizeof(float));
  return clip;
}

std::shared_ptr<const AudioClip> SdlAudioMixer::LoadClip(std::string_view name) {
  // The entry found may hold a null clip from an earlier failure, which is returned as it is.
  if (auto found = _clips.find(name); found != _clips.end()) return found->second.clip;
  // Entered before the name is checked, so a bad name or unreadable file is remembered and logged
  // once.
  Loaded& loaded = _clips[std::string(name)];
  if (!Resources::IsValidName(name)) {
    Log::Error("SdlAudioMixer::LoadClip(): '{}' is not a resource name", name);
    return nullptr;
  }
  loaded.samples = ReadWav((Resources::Root() / (std::string(name) + ".wav")).string());
  // The clip gets only its name and length; the samples stay in the map, where Start finds them by
  // that name.
  if (loaded.samples) loaded.clip = AudioClip::Create(std::string(name), loaded.samples->seconds());
  return loaded.clip;
}

uint32_t SdlAudioMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings,
                              float time) {
  if (!clip) return 0;
  // A clip made in code has no samples to play: no voice starts.
  const auto found = _clips.find(clip->name);
  if (found == _clips.end() || !found->second.samples) return 0;
  // The lookup above needs no lock, as the callback touches the mixer and not the clip map.
  DeviceLock lock(_device);
  return _mixer.Play(found->second.samples, settings.gain, settings.pitch, settings.loop, time);
}

void SdlAudioMixer::Update(uint32_t voice, const VoiceSettings& settings) {
  DeviceLock lock(_device);
  _mixer.Set(voice, settings.gain, settings.pitch, settings.loop);
}

void SdlAudioMixer::StopVoice(uint32_t voice) {
  DeviceLock lock(_device);
  _mixer.Stop(voice);
}

bool SdlAudioMixer::IsPlaying(uint32_t voice) const {
  DeviceLock lock(_device);
  return _mixer.IsPlaying(voice);
}

float SdlAudioMixer::Time(uint32_t voice) const {
  DeviceLock lock(_device);
  return _mixer.Time(voice);
}

void SdlAudioMixer::SetTime(uint32_t voice, float time) {
  DeviceLock lock(_device);
  _mixer.SetTime(voice, time);
}

void SdlAudioMixer::SetPaused(bool paused) {
  // Offline there is no device to pause, and Advance goes on recording regardless.
  if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

}  // namespace engine
