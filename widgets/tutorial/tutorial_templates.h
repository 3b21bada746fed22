#pragma once
// Registers the template builders of the tutorial family (see docs/widgets.md for their fields).
namespace Orvane::UI::Widgets {

void RegisterTutorialTemplates();

}  // namespace Orvane::UI::Widgets
