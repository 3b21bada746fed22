#pragma once
// Template builders of the countdown widgets: "Widgets.CountdownClock", "Widgets.CountdownText",
// "Widgets.CountdownRealClock" and "Widgets.CountdownImage" (formats in docs/widgets.md).
namespace Orvane::UI::Widgets {

void RegisterCountdownTemplates();

}  // namespace Orvane::UI::Widgets
