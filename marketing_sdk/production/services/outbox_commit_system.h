#pragma once
// Writes the local services' outbox at the end of every frame that added rows (after the
// deferred destructions, like the stored preferences) and when the application pauses.
#include "engine/core/world_system.h"

namespace Orvane::MarketingSDK::Production::Services {

class OutboxCommitSystem : public engine::WorldSystem {
 public:
  void Commit() override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace Orvane::MarketingSDK::Production::Services
