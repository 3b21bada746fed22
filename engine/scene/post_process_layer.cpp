/*
 * Picks the volume whose profile a camera layer draws. ActiveVolume scans the enabled volumes on
 * each call, caching nothing, and ActiveProfile builds on its choice.
 */
#include "engine/scene/post_process_layer.h"

#include "engine/core/game_object.h"
#include "engine/scene/post_process_volume.h"

namespace engine {

void PostProcessLayer::Init(std::string resources) {
  _resources = std::move(resources);
  _initialized = true;
}

PostProcessVolume* PostProcessLayer::ActiveVolume() const {
  if (!_initialized || !isActiveAndEnabled()) return nullptr;
  PostProcessVolume* best = nullptr;
  for (PostProcessVolume* volume : PostProcessVolume::enabledVolumes()) {
    if (!volume->isGlobal || !volume->sharedProfile) continue;
    if ((volumeLayer & (1 << volume->gameObject().layer())) == 0) continue;
    // The strict comparison keeps the earlier volume on equal priority.
    if (!best || volume->priority > best->priority) best = volume;
  }
  return best;
}

const PostProcessProfile* PostProcessLayer::ActiveProfile() const {
  const PostProcessVolume* volume = ActiveVolume();
  // A winner with no enabled effect yields null; lower priorities are not tried instead.
  return volume && volume->sharedProfile->AnyEnabled() ? volume->sharedProfile.get() : nullptr;
}

}  // namespace engine
