#include "engine/backend/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

PositionalMix ComputePositionalMix(Vector3 listener, Vector3 listenerRight, Vector3 source, float minDistance,
                                   float maxDistance) {
  const Vector3 offset = source - listener;
  const float distance = glm::length(offset);
  const float near = std::max(minDistance, 1e-3f);
  PositionalMix mix;
  if (maxDistance > 0 && distance > maxDistance) {
    mix.gain = 0.0f;
  } else {
    mix.gain = distance <= near ? 1.0f : near / distance;
  }
  const float rightLength = glm::length(listenerRight);
  if (distance > 1e-4f && rightLength > 1e-6f)
    mix.pan = std::clamp(glm::dot(offset / distance, listenerRight / rightLength), -1.0f, 1.0f);
  return mix;
}

VoiceMixer::VoiceMixer(int outputRate) : _outputRate(outputRate > 0 ? outputRate : 44100) {}

VoiceMixer::VoiceId VoiceMixer::Play(std::shared_ptr<const AudioClipData> clip, float volume, float pitch, bool loop,
                                     float pan) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  for (Voice& v : _voices) {
    if (v.id != 0) continue;
    v.id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    v.clip = std::move(clip);
    v.position = 0.0;
    v.loop = loop;
    v.volume = volume;
    v.pitch = pitch;
    v.pan = pan;
    return v.id;
  }
  return 0;
}

void VoiceMixer::Set(VoiceId id, float volume, float pitch, float pan) {
  if (Voice* v = Find(id)) {
    v->volume = volume;
    v->pitch = pitch;
    v->pan = pan;
  }
}

void VoiceMixer::Stop(VoiceId id) {
  if (Voice* v = Find(id)) *v = Voice{};
}

void VoiceMixer::StopAll() { _voices.fill(Voice{}); }

bool VoiceMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

int VoiceMixer::playingCount() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id != 0; }));
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const { return const_cast<VoiceMixer*>(this)->Find(id); }

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  for (Voice& v : _voices)
    if (v.id != 0) MixVoice(v, out, frames);
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& s = v.clip->samples;
  const size_t n = s.size();
  // A negative or zero pitch would never advance; it plays at the slowest audible rate instead.
  const double step = std::max(v.pitch, 0.01f) * v.clip->sampleRate / static_cast<double>(_outputRate);
  // Constant-power pan keeps a centred sound as loud as a hard-panned one.
  const float angle = (std::clamp(v.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  const float left = std::cos(angle) * 1.41421356f * v.volume, right = std::sin(angle) * 1.41421356f * v.volume;
  for (int f = 0; f < frames; ++f) {
    if (v.position >= static_cast<double>(n)) {
      if (!v.loop) {
        v = Voice{};
        return;
      }
      v.position = std::fmod(v.position, static_cast<double>(n));
    }
    const size_t i = static_cast<size_t>(v.position);
    const float t = static_cast<float>(v.position - static_cast<double>(i));
    const float next = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.0f);
    const float sample = s[i] + (next - s[i]) * t;
    out[2 * f] += sample * left;
    out[2 * f + 1] += sample * right;
    v.position += step;
  }
}

}  // namespace engine
