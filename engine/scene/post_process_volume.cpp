#include "engine/scene/post_process_volume.h"

#include <algorithm>

#include "engine/core/access_points.h"

namespace engine {
namespace {
std::vector<PostProcessVolume*>& Enabled() {
  static std::vector<PostProcessVolume*>* volumes = [] {
    auto* v = new std::vector<PostProcessVolume*>();
    AccessPoints::Register("PostProcessVolume", [v] { v->clear(); });
    return v;
  }();
  return *volumes;
}
}  // namespace

const std::vector<PostProcessVolume*>& PostProcessVolume::enabledVolumes() { return Enabled(); }

void PostProcessVolume::OnEnable() { Enabled().push_back(this); }

void PostProcessVolume::OnDisable() {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace engine
