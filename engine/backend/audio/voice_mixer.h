#pragma once
// Mixes playing clips into interleaved stereo floats: volume, pitch (by resampling), loop and
// pan per voice. Voices live in a fixed table, so mixing never allocates; the caller serialises
// access (the SDL backend locks its audio device around calls from the game thread).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

struct AudioClipData {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;  // mono, [-1, 1]
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

// Gain and pan of a source heard from a listener: full volume within minDistance, falling as
// minDistance / distance beyond it, silent past maxDistance; pan from -1 (left) to 1 (right)
// along the listener's right.
struct PositionalMix {
  float gain = 1.0f;
  float pan = 0.0f;
};
PositionalMix ComputePositionalMix(Vector3 listener, Vector3 listenerRight, Vector3 source, float minDistance,
                                   float maxDistance);

class VoiceMixer {
 public:
  static constexpr int kMaxVoices = 32;
  using VoiceId = uint32_t;  // 0 is never a voice

  explicit VoiceMixer(int outputRate);

  // Starts a clip; returns its voice, or 0 when the clip is empty or every voice is busy (the
  // quietest one-shot is then not interrupted: new sounds lose, so no click).
  VoiceId Play(std::shared_ptr<const AudioClipData> clip, float volume, float pitch, bool loop, float pan = 0.0f);
  void Set(VoiceId id, float volume, float pitch, float pan);
  void Stop(VoiceId id);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  int playingCount() const;

  // Overwrites frames stereo frames of out (2 x frames floats) with the mix, clipped to [-1, 1].
  void Mix(float* out, int frames);

 private:
  struct Voice {
    VoiceId id = 0;  // 0: free
    std::shared_ptr<const AudioClipData> clip;
    double position = 0.0;  // in clip samples
    float volume = 1.0f, pitch = 1.0f, pan = 0.0f;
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
