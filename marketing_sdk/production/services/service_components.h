#pragma once
// The scene components of the service layers: GameAnalytics puts its component on the SDK's
// object; Adjust's lives on a child object and delivers the service's callbacks each frame.
#include "engine/core/behaviour.h"

namespace Orvane::MarketingSDK::Production::Services {

class GameAnalyticsComponent : public engine::Behaviour {};

class AdjustServiceComponent : public engine::Behaviour {
 protected:
  void Update() override;
};

}  // namespace Orvane::MarketingSDK::Production::Services
