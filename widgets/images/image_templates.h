#pragma once
// Template builder of the sliced filled image: "Widgets.SlicedFilledImage" (format in
// docs/widgets.md).
namespace Orvane::UI::Widgets {

void RegisterImageTemplates();

}  // namespace Orvane::UI::Widgets
