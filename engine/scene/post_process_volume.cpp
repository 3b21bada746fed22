/*
 * Keeps the list of enabled volumes that PostProcessLayer searches, adding on enable and removing
 * on disable.
 */
#include "engine/scene/post_process_volume.h"

#include <algorithm>

#include "engine/core/world_local.h"

namespace engine {
namespace {
std::vector<PostProcessVolume*>& Enabled() {
  static WorldLocal<std::vector<PostProcessVolume*>> slot;
  return slot.Get();
}
}  // namespace

const std::vector<PostProcessVolume*>& PostProcessVolume::enabledVolumes() { return Enabled(); }

void PostProcessVolume::OnEnable() { Enabled().push_back(this); }

void PostProcessVolume::OnDisable() {
  auto& v = Enabled();
  // Removal preserves the order of the rest, which settles ties in priority.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
