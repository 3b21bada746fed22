#pragma once
// Registers the template builders of the joystick family (see docs/widgets.md for their fields).
namespace Orvane::UI::Widgets {

void RegisterJoystickTemplates();

}  // namespace Orvane::UI::Widgets
