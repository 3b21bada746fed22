#pragma once
// Registers the template builders of every widget family ("Widgets.…"), so a game places a
// widget like any other template: engine::Templates::Instantiate("Widgets/Progress/ProgressBar").
// Call once at start-up (again is harmless).
namespace Orvane::UI::Widgets {

void RegisterWidgetTemplates();

}  // namespace Orvane::UI::Widgets
