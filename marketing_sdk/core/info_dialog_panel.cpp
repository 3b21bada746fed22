#include "marketing_sdk/core/info_dialog_panel.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace Orvane::MarketingSDK::Core {

float InfoDialogPanel::AlphaAt(float t) {
  if (t < ShowMessageFadeInDuration) return t / ShowMessageFadeInDuration;
  if (t < ShowMessageFadeInDuration + ShowMessageStayDuration) return 1.0f;
  if (t < ShowMessageFadeInDuration + ShowMessageStayDuration + ShowMessageFadeOutDuration)
    return 1.0f - engine::Clamp01((t - ShowMessageFadeInDuration - ShowMessageStayDuration) /
                                  ShowMessageFadeOutDuration);
  return 0.0f;
}

void InfoDialogPanel::Initialize(const Core::Settings& settings) {
  _settings = &settings;
  _verticalAnchor = settings.InfoDialogVerticalPosition;
  _isInitialized = true;
  Apply();
}

void InfoDialogPanel::ShowInfoMessage(const std::string& message) {
  if (!_isInitialized) {
    engine::Log::Error(NotInitializedError);
    return;
  }
  _showMessageTime = static_cast<float>(engine::Time::UnscaledTime());
  _alpha = 0.0f;
  _message = message;
  Apply();
}

void InfoDialogPanel::Update() {
  if (_showMessageTime < 0.0f) return;
  _alpha = AlphaAt(static_cast<float>(engine::Time::UnscaledTime()) - _showMessageTime);
  Apply();
}

}  // namespace Orvane::MarketingSDK::Core
