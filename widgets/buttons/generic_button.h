#pragma once
// A button that presses in (scale 0.92) instead of tinting, and shows the disabled sprite of its
// sprite-swap settings while disabled (its normal sprite otherwise, or when none is set).
#include "engine/ui/button.h"
#include "widgets/buttons/press_scale_control.h"

namespace Orvane::UI::Widgets {

class GenericButton : public PressScaleControl<engine::Button> {};

}  // namespace Orvane::UI::Widgets
