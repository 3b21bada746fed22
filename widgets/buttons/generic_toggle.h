#pragma once
// A toggle that presses in (scale 0.92) instead of tinting, with the disabled sprite of its
// sprite-swap settings while disabled.
#include "engine/ui/toggle.h"
#include "widgets/buttons/press_scale_control.h"

namespace Orvane::UI::Widgets {

class GenericToggle : public PressScaleControl<engine::Toggle> {};

}  // namespace Orvane::UI::Widgets
