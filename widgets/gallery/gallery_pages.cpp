/*
 * Pairs each page title with the function that builds the page. BuildGallery walks the table from
 * top to bottom, so a row's place decides the page's index, its dot and its turn under the arrows.
 */
#include "widgets/gallery/gallery_pages.h"

#include <iterator>

namespace Orvane::UI::Widgets {
namespace {

constexpr GalleryPage kPages[] = {
    {"Countdowns", &BuildCountdownPage},
    {"Progress bars", &BuildProgressPage},
    {"Sliced filled image", &BuildSlicedImagePage},
    {"Stage and star rows", &BuildRowsPage},
    {"Gesture hints", &BuildTutorialPage},
    {"Buttons and toggles", &BuildButtonsPage},
    {"Feedback effects", &BuildFeedbackPage},
    {"Mesh effects", &BuildEffectsPage},
    {"Virtual joystick", &BuildJoystickPage},
    {"Currency HUD", &BuildCurrencyPage},
};

}  // namespace

std::span<const GalleryPage> GalleryPages() { return kPages; }

}  // namespace Orvane::UI::Widgets
