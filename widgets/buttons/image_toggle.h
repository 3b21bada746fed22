#pragma once
// A toggle shown by its image's sprite: the sprite it had when created while off, the selected
// sprite of its sprite-swap settings while on, the disabled one while disabled; it presses in
// like GenericToggle. The sprite changes as the click lands, before the value's change event.
#include "engine/ui/toggle.h"
#include "widgets/buttons/press_scale_control.h"

namespace Orvane::UI::Widgets {

class ImageToggle : public PressScaleControl<engine::Toggle> {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void ShowStateSprite(engine::SelectionState state) override;

 private:
  // The sprite for a value: the selected sprite when on (the off sprite if none is set).
  std::shared_ptr<engine::Sprite> SpriteFor(bool on) const;
};

}  // namespace Orvane::UI::Widgets
