#include "engine/scene/audio_listener.h"

#include "engine/math/mathf.h"
#include "engine/scene/scene_system.h"

namespace engine {
namespace {
float g_volume = 1.0f;
}

AudioListener* AudioListener::active() {
  SceneSystem* s = SceneSystem::Current();
  return s ? s->listeners.Last() : nullptr;
}

float AudioListener::volume() { return g_volume; }
void AudioListener::SetVolume(float volume) { g_volume = Clamp01(volume); }
void AudioListener::Reset() { g_volume = 1.0f; }

void AudioListener::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->listeners.Add(this);
}
void AudioListener::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->listeners.Remove(this);
}

}  // namespace engine
