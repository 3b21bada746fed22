#pragma once
// Template builders of the rows: "Widgets.StageProgress" with its "Widgets.StageKnob" and
// "Widgets.StageFillBar", and "Widgets.StarProgress" (formats in docs/widgets.md).
namespace Orvane::UI::Widgets {

void RegisterRowTemplates();

}  // namespace Orvane::UI::Widgets
