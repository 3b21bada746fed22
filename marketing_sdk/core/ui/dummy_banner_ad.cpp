/*
 * Shows and hides the dummy banner by switching its object on and off, starting hidden from Awake.
 */
#include "marketing_sdk/core/ui/dummy_banner_ad.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Orvane::MarketingSDK::Core::UI {

void DummyBannerAd::Awake() { gameObject().SetActive(false); }

void DummyBannerAd::ShowAd(float height) {
  gameObject().SetActive(true);
  // With height 0 the strip keeps its present size, which may be one set by an earlier ShowAd.
  if (height != 0.0f && backgroundImage)
    backgroundImage->rectTransform().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

void DummyBannerAd::HideAd() { gameObject().SetActive(false); }

}  // namespace Orvane::MarketingSDK::Core::UI
