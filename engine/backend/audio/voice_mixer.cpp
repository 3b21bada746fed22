/*
 * Plays mono clips through a fixed table of voices and sums them into a stereo buffer. Play claims
 * a free slot and hands out an id, through which the other calls find the voice again; an unknown
 * id is ignored. Mix advances every voice, and one that runs past its clip's end without looping
 * frees its own slot there. Nothing here locks, so calls must not overlap a Mix.
 */
#include "engine/backend/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int outputRate) : _outputRate(outputRate > 0 ? outputRate : 44100) {}

VoiceMixer::VoiceId VoiceMixer::Play(std::shared_ptr<const ClipSamples> clip, float gain, float pitch,
                                     bool loop, float startSeconds) {
  // Every busy voice therefore has a clip with samples and a positive rate, which Time, SetTime
  // and MixVoice rely on when they dereference and divide.
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return 0;
  for (Voice& v : _voices) {
    if (v.id != 0) continue;
    // Set before SetTime, which looks the voice up by id. Ids count up, so an old id does not
    // reach the slot's next sound until the counter wraps; the wrap skips 0.
    v.id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    v.clip = std::move(clip);
    v.loop = loop;
    v.gain = gain;
    v.pitch = pitch;
    SetTime(v.id, startSeconds);
    return v.id;
  }
  return 0;
}

void VoiceMixer::Set(VoiceId id, float gain, float pitch, bool loop) {
  if (Voice* v = Find(id)) {
    v->gain = gain;
    v->pitch = pitch;
    v->loop = loop;
  }
}

void VoiceMixer::Stop(VoiceId id) {
  // The reset also drops the voice's share of the clip.
  if (Voice* v = Find(id)) *v = Voice{};
}

void VoiceMixer::StopAll() { _voices.fill(Voice{}); }

bool VoiceMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

int VoiceMixer::playingCount() const {
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.id != 0; }));
}

float VoiceMixer::Time(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? static_cast<float>(v->position / v->clip->sampleRate) : 0.0f;
}

void VoiceMixer::SetTime(VoiceId id, float seconds) {
  Voice* v = Find(id);
  if (!v) return;
  const double length = static_cast<double>(v->clip->samples.size());
  // NaN and negative offsets start at the beginning; past the end the voice ends at its next mix.
  v->position =
      std::isfinite(seconds) && seconds > 0 ? std::min(double(seconds) * v->clip->sampleRate, length) : 0.0;
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : _voices)
    if (v.id == id) return &v;
  return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
  return const_cast<VoiceMixer*>(this)->Find(id);
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
  for (Voice& v : _voices)
    if (v.id != 0) MixVoice(v, out, frames);
  // Clipped only after all voices are summed, so opposite peaks can still cancel out.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// The step is in clip samples per output frame: a 22050 Hz clip at pitch 1 and 44100 Hz output
// moves by 0.5.
void VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
  const std::vector<float>& s = v.clip->samples;
  const size_t n = s.size();
  // A zero or negative pitch would never advance; it plays at the slowest audible rate instead.
  const double step = std::max(v.pitch, 0.01f) * v.clip->sampleRate / static_cast<double>(_outputRate);
  for (int f = 0; f < frames; ++f) {
    if (v.position >= static_cast<double>(n)) {
      if (!v.loop) {
        // This may free the clip that s refers to, so nothing may read s afterwards.
        v = Voice{};
        return;
      }
      v.position = std::fmod(v.position, static_cast<double>(n));
    }
    const size_t i = static_cast<size_t>(v.position);
    const float t = static_cast<float>(v.position - static_cast<double>(i));
    // Blends towards the next sample: position 10.25 takes 0.75 of s[10] and 0.25 of s[11]. The
    // last sample blends into the first when looping, otherwise into silence.
    const float next = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.0f);
    const float sample = (s[i] + (next - s[i]) * t) * v.gain;
    out[2 * f] += sample;
    out[2 * f + 1] += sample;
    v.position += step;
  }
}

}  // namespace engine
