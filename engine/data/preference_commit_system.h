#pragma once
// Stores the preferences written during a frame in the frame's commit phase (one transaction),
// when the application pauses, and when the world ends.
#include "engine/core/world_system.h"

namespace engine {

class PreferenceCommitSystem : public WorldSystem {
 public:
  ~PreferenceCommitSystem() override;
  void Commit() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace engine
