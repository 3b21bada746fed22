#pragma once
// Mixes playing clips into interleaved stereo floats: gain, pitch (by resampling), loop and a
// start offset per voice. Voices live in a fixed table, so mixing never allocates; the caller
// serialises access (the SDL backend locks its audio device around calls from the game thread).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A clip's samples: mono floats in [-1, 1] at a sample rate.
struct ClipSamples {
  int sampleRate = 22050;
  std::vector<float> samples;
  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

class VoiceMixer {
 public:
  static constexpr int kMaxVoices = 32;
  using VoiceId = uint32_t;  // 0 is never a voice

  explicit VoiceMixer(int outputRate);

  // Starts a clip at startSeconds into it; returns its voice, or 0 when the clip is empty or
  // every voice is busy (new sounds lose, so nothing playing is cut off with a click).
  VoiceId Play(std::shared_ptr<const ClipSamples> clip, float gain, float pitch, bool loop,
               float startSeconds = 0);
  void Set(VoiceId id, float gain, float pitch, bool loop);
  void Stop(VoiceId id);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  int playingCount() const;
  // Seconds into the voice's clip; 0 for no voice.
  float Time(VoiceId id) const;
  void SetTime(VoiceId id, float seconds);

  // Overwrites frames stereo frames of out (2 x frames floats) with the mix, clipped to [-1, 1].
  void Mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    std::shared_ptr<const ClipSamples> clip;
    double position = 0.0;  // in clip samples
    float gain = 1.0f, pitch = 1.0f;
    bool loop = false;
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void MixVoice(Voice& voice, float* out, int frames);

  int _outputRate;
  VoiceId _nextId = 1;
  std::array<Voice, kMaxVoices> _voices;
};

}  // namespace engine
