#pragma once
// A global post-processing volume: its shared profile applies to every camera layer that watches
// the volume's object layer. Among several, the enabled one of the highest priority wins (the
// one enabled first on a tie).
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/scene/post_process_profile.h"

namespace engine {

class PostProcessVolume : public Behaviour {
 public:
  bool isGlobal = true;
  float priority = 0.0f;
  std::shared_ptr<PostProcessProfile> sharedProfile;

  // The enabled volumes, in enable order.
  static const std::vector<PostProcessVolume*>& enabledVolumes();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
