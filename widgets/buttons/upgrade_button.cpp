/*
 * Switches an upgrade offer between its enabled and disabled looks and fills in its texts,
 * skipping references that are not set.
 */
#include "widgets/buttons/upgrade_button.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {

void UpgradeButton::Awake() {
  _isEnabled = true;
  // SetEnabled(true) puts back the sprites captured here, so an icon changed later is not
  // remembered.
  if (upgradeIconImage) _upgradeIconOriginalSprite = upgradeIconImage->sprite();
  if (currencyIconImage) _currencyIconOriginalSprite = currencyIconImage->sprite();
}

void UpgradeButton::SetCurrency(int32_t currencyAmount) {
  if (currencyText) currencyText->SetText(std::to_string(currencyAmount));
}

void UpgradeButton::SetTitleText(std::string_view text) {
  if (titleText) titleText->SetText(text);
}

void UpgradeButton::SetEnabled(bool enabled) {
  _isEnabled = enabled;
  if (button) button->SetInteractable(enabled);
  // Unlike GenericButton there is no fallback: an unset disabled sprite is passed on empty.
  if (upgradeIconImage)
    upgradeIconImage->SetSprite(enabled ? _upgradeIconOriginalSprite : upgradeIconDisabledSprite);
  if (currencyIconImage)
    currencyIconImage->SetSprite(enabled ? _currencyIconOriginalSprite : currencyIconDisabledSprite);
}

}  // namespace Orvane::UI::Widgets
