/*
 * Holds the installed mixer and implements the silent one. AudioClip::Load goes through whichever
 * mixer is installed. NullMixer keeps voices in a reusable array: Start fills a slot, Advance
 * moves its time on and frees it at the end, and the other calls find it by id.
 */
#include "engine/scene/audio_mixer.h"

#include <cmath>

#include "engine/core/world_local.h"

namespace engine {
namespace {
std::unique_ptr<AudioMixer>& Installed() {
  static WorldLocal<ServiceSlot<AudioMixer, NullMixer>> slot;
  return slot.Get().service;
}
}  // namespace

AudioMixer& AudioMixer::Current() { return *Installed(); }
// Null is replaced by a NullMixer, so the pointer Current dereferences is set after each install.
void AudioMixer::Install(std::unique_ptr<AudioMixer> mixer) {
  Installed() = mixer ? std::move(mixer) : std::make_unique<NullMixer>();
}
void AudioMixer::Reset() { Installed() = std::make_unique<NullMixer>(); }

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
  return AudioMixer::Current().LoadClip(name);
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, float length) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), length > 0.0f ? length : 0.0f});
}

// Redefining a name affects later loads only; voices already playing hold their old clip.
void NullMixer::DefineClip(std::string name, float length) {
  auto clip = AudioClip::Create(name, length);
  _clips[std::move(name)] = std::move(clip);
}

// An unknown name gets a clip on first use and is cached, so later changes to defaultClipLength do
// not alter it.
std::shared_ptr<const AudioClip> NullMixer::LoadClip(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = _clips.find(name);
  if (it == _clips.end())
    it = _clips.emplace(std::string(name), AudioClip::Create(std::string(name), defaultClipLength)).first;
  return it->second;
}

// Free slots have id 0, so without the test for 0 a lookup of "no voice" would match one of them.
NullMixer::Voice* NullMixer::Find(uint32_t voice) {
  for (Voice& v : _voices)
    if (voice != 0 && v.id == voice) return &v;
  return nullptr;
}
const NullMixer::Voice* NullMixer::Find(uint32_t voice) const {
  return const_cast<NullMixer*>(this)->Find(voice);
}

uint32_t NullMixer::Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, float time) {
  if (!clip) return 0;
  Voice* slot = nullptr;
  for (Voice& v : _voices)
    if (v.id == 0) {
      slot = &v;
      break;
    }
  if (!slot) slot = &_voices.emplace_back();
  *slot = {std::move(clip), settings, time > 0.0f ? time : 0.0f, _nextId++};
  // The counter wraps to 0 after 4294967295, and 0 must stay reserved for no voice.
  if (_nextId == 0) _nextId = 1;
  return slot->id;
}

void NullMixer::Update(uint32_t voice, const VoiceSettings& settings) {
  if (Voice* v = Find(voice)) v->settings = settings;
}

void NullMixer::StopVoice(uint32_t voice) {
  if (Voice* v = Find(voice)) *v = {};
}

bool NullMixer::IsPlaying(uint32_t voice) const { return Find(voice) != nullptr; }
float NullMixer::Time(uint32_t voice) const {
  const Voice* v = Find(voice);
  return v ? v->time : 0.0f;
}
void NullMixer::SetTime(uint32_t voice, float time) {
  if (Voice* v = Find(voice)) v->time = time > 0.0f ? time : 0.0f;
}

const VoiceSettings* NullMixer::Settings(uint32_t voice) const {
  const Voice* v = Find(voice);
  return v ? &v->settings : nullptr;
}

int NullMixer::playingCount() const {
  int n = 0;
  for (const Voice& v : _voices) n += v.id != 0;
  return n;
}

void NullMixer::Advance(float seconds) {
  for (Voice& v : _voices) {
    if (v.id == 0) continue;
    const float length = v.clip->length;
    v.time += seconds * std::fabs(v.settings.pitch);
    if (v.time < length) continue;
    if (v.settings.loop && length > 0.0f) {
      v.time = std::fmod(v.time, length);
    } else {
      v = {};
    }
  }
}

}  // namespace engine
