/*
 * Drives the toast from one timestamp: ShowInfoMessage records the unscaled time, and Update
 * recomputes the alpha from the time elapsed since then. Initialize has to run first, or messages
 * are dropped.
 */
#include "marketing_sdk/core/info_dialog_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane::MarketingSDK::Core {

// Example: 0.2 gives 0.5, 1.2 gives 1, 1.7 gives 1 - 0.3 / 0.6 = 0.5, and from 2.0 on the toast is
// gone.
float InfoDialogPanel::AlphaAt(float t) {
  if (t < ShowMessageFadeInDuration) return t / ShowMessageFadeInDuration;
  if (t < ShowMessageFadeInDuration + ShowMessageStayDuration) return 1.0f;
  if (t < ShowMessageFadeInDuration + ShowMessageStayDuration + ShowMessageFadeOutDuration)
    return 1.0f - engine::Clamp01((t - ShowMessageFadeInDuration - ShowMessageStayDuration) /
                                  ShowMessageFadeOutDuration);
  return 0.0f;
}

void InfoDialogPanel::Awake() { ApplyAlpha(); }

void InfoDialogPanel::ApplyAlpha() {
  if (infoMessagePanel) infoMessagePanel->SetAlpha(_alpha);
}

void InfoDialogPanel::Initialize(const Core::Settings& settings) {
  _settings = &settings;
  _verticalAnchor = settings.InfoDialogVerticalPosition;
  if (auto* rect = infoMessagePanel ? infoMessagePanel->GetComponent<engine::RectTransform>() : nullptr) {
    // Equal minimum and maximum anchors pin the panel to one height of its parent, and the zero
    // offset below keeps it there; the horizontal values are kept.
    rect->SetAnchorMin({rect->anchorMin().x, _verticalAnchor});
    rect->SetAnchorMax({rect->anchorMax().x, _verticalAnchor});
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0.0f});
  }
  _isInitialized = true;
}

void InfoDialogPanel::ShowInfoMessage(const std::string& message) {
  if (!_isInitialized) {
    engine::Log::Error(NotInitializedError);
    return;
  }
  _showMessageTime = static_cast<float>(engine::Time::UnscaledTime());
  _alpha = 0.0f;
  _message = message;
  if (infoMessageText) infoMessageText->SetText(message);
  ApplyAlpha();
}

void InfoDialogPanel::Update() {
  // Negative until the first message. It is not reset after a fade, so later frames keep writing
  // alpha 0.
  if (_showMessageTime < 0.0f) return;
  _alpha = AlphaAt(static_cast<float>(engine::Time::UnscaledTime()) - _showMessageTime);
  ApplyAlpha();
}

}  // namespace Orvane::MarketingSDK::Core
