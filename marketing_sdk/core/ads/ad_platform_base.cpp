/*
 * Names the ad failure reasons as text and decides from screen size and density whether a device
 * counts as a tablet.
 */
#include "marketing_sdk/core/ads/ad_platform_base.h"

#include <algorithm>
#include <cmath>

#include "engine/services/application.h"
#include "engine/services/screen.h"

namespace Orvane::MarketingSDK::Core::Ads {

const char* ToString(AdFailReason reason) {
  switch (reason) {
    case AdFailReason::Unknown: return "Unknown";
    case AdFailReason::NotReady: return "NotReady";
    case AdFailReason::DisplayFailed: return "DisplayFailed";
    case AdFailReason::Offline: return "Offline";
  }
  // Reached only by a value that no case lists.
  return "";
}

bool AdPlatformBase::IsTablet() const {
  const engine::Screen& screen = engine::Screen::Current();
  const engine::RuntimePlatform platform = engine::Application::Current().platform();
  if (std::max(screen.width(), screen.height()) < 800) return false;
  if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer)
    return false;
  const float dpi = screen.dpi();
  // Written as a negation so that a NaN density is rejected too, before the division.
  if (!(dpi > 0.0f)) return false;
  // 1600 x 2560 at 320 dpi gives 5 x 8 in, a 9.4 in diagonal, so a tablet.
  const double w = screen.width() / dpi, h = screen.height() / dpi;
  return std::sqrt(w * w + h * h) >= 6.5;
}

}  // namespace Orvane::MarketingSDK::Core::Ads
