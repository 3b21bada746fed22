#pragma once
// Registers the template builders of the buttons family (see docs/widgets.md for their fields).
namespace Orvane::UI::Widgets {

void RegisterButtonTemplates();

}  // namespace Orvane::UI::Widgets
