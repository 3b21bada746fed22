#pragma once
// Base of the full-screen dummy ad views: while one is open (its object active), game time
// stands still. The view holds the time scale at 0 at the end of every frame, because other code
// may set it meanwhile (a level created behind the view sets it to 1), so no frame starts with
// time running; closing restores 1.
#include "engine/core/behaviour.h"
#include "engine/routines/routine.h"

namespace Orvane::MarketingSDK::Core::UI {

class FullScreenAdView : public engine::Behaviour {
 protected:
  void OnEnable() override;

 private:
  engine::Routine HoldTimeStill();
};

}  // namespace Orvane::MarketingSDK::Core::UI
