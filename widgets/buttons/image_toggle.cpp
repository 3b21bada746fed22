/*
 * Picks the toggle's sprite from its value and selection state, and swaps it ahead of the base
 * class's click handling.
 */
#include "widgets/buttons/image_toggle.h"

namespace Orvane::UI::Widgets {

// _originalImageSprite, captured as for every press-scale control, is the off sprite here.
std::shared_ptr<engine::Sprite> ImageToggle::SpriteFor(bool on) const {
  return on && spriteState.selectedSprite ? spriteState.selectedSprite : _originalImageSprite;
}

void ImageToggle::ShowStateSprite(engine::SelectionState state) {
  engine::Image* image = this->image();
  // Before the capture _originalImageSprite is empty, and showing it would blank the image.
  if (!image || !_spriteCaptured) return;
  if (state == engine::SelectionState::Disabled && spriteState.disabledSprite)
    image->SetSprite(spriteState.disabledSprite);
  else
    image->SetSprite(SpriteFor(isOn()));
}

void ImageToggle::OnPointerClick(engine::PointerEventData& eventData) {
  // isOn() still holds the old value here, so the sprite is chosen for its opposite.
  if (isActiveAndEnabled() && IsInteractable() && _spriteCaptured)
    if (engine::Image* image = this->image()) image->SetSprite(SpriteFor(!isOn()));
  Toggle::OnPointerClick(eventData);
}

}  // namespace Orvane::UI::Widgets
