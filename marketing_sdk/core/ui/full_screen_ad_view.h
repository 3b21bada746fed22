#pragma once
// Base of the full-screen dummy ad views: while one is open (its object active), game time
// stands still. The view holds the time scale at 0 every frame, because other code may set it
// meanwhile (a level created behind the view sets it to 1); closing restores 1.
#include "engine/core/behaviour.h"
#include "engine/core/time.h"

namespace Orvane::MarketingSDK::Core::UI {

class FullScreenAdView : public engine::Behaviour {
 protected:
  void Update() override {
    if (engine::Time::TimeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
  }
};

}  // namespace Orvane::MarketingSDK::Core::UI
