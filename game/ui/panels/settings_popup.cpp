/*
 * Shows and hides the settings popup through its canvas group and passes clicks and toggle changes
 * on to the game manager and its hooks. The manager is looked up at each use, so without one a
 * click on a policy button does nothing.
 */
#include "game/ui/panels/settings_popup.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "game/game_manager.h"
#include "game/ui/panels/ui_panel.h"

namespace UI::Panels {

namespace {
ShellHooks* Hooks() {
  GameManager* manager = GameManager::Instance();
  return manager ? &manager->hooks() : nullptr;
}
}  // namespace

void SettingsPopup::Awake() {
  if (closeButton) closeButton->onClick.Add([this] { Hide(); }, this);
  if (termsOfUseButton)
    termsOfUseButton->onClick.Add(
        [] {
          if (ShellHooks* hooks = Hooks()) hooks->OpenTermsOfUsePage();
        },
        this);
  if (privacyPolicyButton)
    privacyPolicyButton->onClick.Add(
        [] {
          if (ShellHooks* hooks = Hooks()) hooks->OpenPrivacyPolicyPage();
        },
        this);
  if (vibrationToggle)
    vibrationToggle->onValueChanged.Add(this, &SettingsPopup::VibrationToggle_OnValueChanged);
}

engine::CanvasGroup* SettingsPopup::CanvasGroup() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  return _canvasGroup.get();
}

void SettingsPopup::VibrationToggle_OnValueChanged(bool value) {
  // Show sets the toggle while this flag is still false, so a change event raised by that is not
  // written back as the player's choice.
  if (!_isShown) return;
  if (GameManager* manager = GameManager::Instance()) manager->SetIsVibrationEnabled(value);
}

void SettingsPopup::Show() {
  GameManager* manager = GameManager::Instance();
  if (vibrationToggle && manager) vibrationToggle->SetIsOn(manager->IsVibrationEnabled());
  if (engine::CanvasGroup* group = CanvasGroup()) SetGroupVisible(*group, true);
  // Set last: from here on, changes of the toggle reach the stored setting.
  _isShown = true;
}

void SettingsPopup::Hide() {
  if (engine::CanvasGroup* group = CanvasGroup()) SetGroupVisible(*group, false);
  _isShown = false;
}

}  // namespace UI::Panels
