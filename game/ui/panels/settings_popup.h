#pragma once
// The settings popup of the menu: the vibration toggle and the policy pages.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Toggle;
}  // namespace engine

namespace UI::Panels {

class SettingsPopup : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> termsOfUseButton;
  engine::Ref<engine::Button> privacyPolicyButton;
  engine::Ref<engine::Toggle> vibrationToggle;

  bool IsShown() const { return _isShown; }
  // Sets the toggle to the stored setting (without writing it back), then shows the popup.
  void Show();
  void Hide();

 protected:
  void Awake() override;

 private:
  engine::CanvasGroup* CanvasGroup();
  void VibrationToggle_OnValueChanged(bool value);

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _isShown = false;
};

}  // namespace UI::Panels
