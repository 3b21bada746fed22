#pragma once
// The toast: a short user message that fades in (0.4 s), stays (1 s) and fades out (0.6 s) on
// unscaled time. A new message restarts the fade. Its alpha is 0 until a message is shown.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "marketing_sdk/core/settings.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Orvane::MarketingSDK::Core {

class InfoDialogPanel : public engine::Behaviour {
 public:
  static constexpr float ShowMessageFadeInDuration = 0.4f;
  static constexpr float ShowMessageStayDuration = 1.0f;
  static constexpr float ShowMessageFadeOutDuration = 0.6f;
  static constexpr std::string_view NotInitializedError =
      "Info Dialog Panel not initialized. Canceling show info message request.";

  // Alpha of the toast t unscaled seconds after a message was shown.
  static float AlphaAt(float t);

  engine::Ref<engine::CanvasGroup> infoMessagePanel;  // its alpha fades the toast
  engine::Ref<engine::Text> infoMessageText;

  // Anchors the panel vertically at the settings' InfoDialogVerticalPosition.
  void Initialize(const Core::Settings& settings);
  // Shows a message; dropped (logged) before Initialize.
  void ShowInfoMessage(const std::string& message);

  bool IsInitialized() const { return _isInitialized; }
  float Alpha() const { return _alpha; }
  const std::string& Message() const { return _message; }
  float VerticalAnchor() const { return _verticalAnchor; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ApplyAlpha();

  const Core::Settings* _settings = nullptr;
  bool _isInitialized = false;
  float _showMessageTime = -1.0f;
  float _alpha = 0.0f;
  float _verticalAnchor = 0.5f;
  std::string _message;
};

}  // namespace Orvane::MarketingSDK::Core
