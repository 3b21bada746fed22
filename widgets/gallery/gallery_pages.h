#pragma once
// The gallery's pages, one per widget family, in the order shown. A family adds its page with one
// line in the table (gallery_pages.cpp) and a build function beside the others.
#include <span>

namespace Orvane::UI::Widgets {

class GalleryPageBuilder;

struct GalleryPage {
  const char* title;
  void (*build)(GalleryPageBuilder& page);
};

std::span<const GalleryPage> GalleryPages();

// The build functions of the pages.
void BuildCountdownPage(GalleryPageBuilder& page);
void BuildProgressPage(GalleryPageBuilder& page);
void BuildSlicedImagePage(GalleryPageBuilder& page);
void BuildRowsPage(GalleryPageBuilder& page);
void BuildTutorialPage(GalleryPageBuilder& page);
void BuildButtonsPage(GalleryPageBuilder& page);
void BuildFeedbackPage(GalleryPageBuilder& page);
void BuildEffectsPage(GalleryPageBuilder& page);
void BuildJoystickPage(GalleryPageBuilder& page);
void BuildCurrencyPage(GalleryPageBuilder& page);

}  // namespace Orvane::UI::Widgets
