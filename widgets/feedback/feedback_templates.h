#pragma once
// Registers the template builders of the feedback family (see docs/widgets.md for their fields).
namespace Orvane::UI::Widgets {

void RegisterFeedbackTemplates();

}  // namespace Orvane::UI::Widgets
