#pragma once
// Template builders of the progress bars: "Widgets.ProgressBar" and "Widgets.UnlockProgress"
// (formats in docs/widgets.md).
namespace Orvane::UI::Widgets {

void RegisterProgressTemplates();

}  // namespace Orvane::UI::Widgets
