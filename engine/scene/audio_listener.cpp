/*
 * Registers enabled listeners with their world's scene system, where active() takes the last one,
 * and holds the master volume. The volume lives outside the listeners, so enabling or disabling
 * one leaves it unchanged.
 */
#include "engine/scene/audio_listener.h"

#include "engine/core/world_local.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_system.h"

namespace engine {
namespace {
struct Listening {
  float volume = 1.0f;
};
float& Volume() {
  static WorldLocal<Listening> slot;
  return slot.Get().volume;
}
}  // namespace

AudioListener* AudioListener::active() {
  SceneSystem* s = SceneSystem::Current();
  return s ? s->listeners.Last() : nullptr;
}

float AudioListener::volume() { return Volume(); }
// Clamping on write lets AudioSource multiply by the value without checking it.
void AudioListener::SetVolume(float volume) { Volume() = Clamp01(volume); }
void AudioListener::Reset() { Volume() = 1.0f; }

void AudioListener::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->listeners.Add(this);
}
void AudioListener::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->listeners.Remove(this);
}

}  // namespace engine
