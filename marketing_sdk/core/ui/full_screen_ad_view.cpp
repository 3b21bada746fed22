#include "marketing_sdk/core/ui/full_screen_ad_view.h"

#include "engine/core/time.h"
#include "engine/routines/routine_scheduler.h"

namespace Orvane::MarketingSDK::Core::UI {

void FullScreenAdView::OnEnable() { engine::StartRoutine(this, HoldTimeStill()); }

engine::Routine FullScreenAdView::HoldTimeStill() {
  // Ends when the view closes: routines stop with their host object's deactivation.
  while (true) {
    if (engine::Time::TimeScale() != 0.0f) engine::Time::SetTimeScale(0.0f);
    co_yield engine::WaitForEndOfFrame();
  }
}

}  // namespace Orvane::MarketingSDK::Core::UI
