// The gallery's gesture-hint page: the six hints looping, with buttons that turn the swipe and
// slide and hide and show them all.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/tutorial/tutorial_slider_widget.h"
#include "widgets/tutorial/tutorial_swipe_widget.h"

namespace Orvane::UI::Widgets {

// Places the hints in a grid of two columns and three rows from one table, then wires the buttons
// to the placed objects.
void BuildTutorialPage(GalleryPageBuilder& page) {
  struct Hint {
    const char* templateName;
    const char* caption;
    engine::Vector2 at;
  } hints[] = {
      {"Widgets/Tutorial/TutorialTap", "TutorialTapWidget", {-265, 520}},
      {"Widgets/Tutorial/TutorialHold", "TutorialHoldWidget", {265, 520}},
      {"Widgets/Tutorial/TutorialSwipe", "TutorialSwipeWidget", {-265, 90}},
      {"Widgets/Tutorial/TutorialSlider", "TutorialSliderWidget", {265, 90}},
      {"Widgets/Tutorial/TutorialDragDrop", "TutorialDragDropWidget", {-265, -340}},
      {"Widgets/Tutorial/TutorialEight", "TutorialEightWidget", {265, -340}},
  };
  std::vector<engine::Ref<engine::GameObject>> placed;
  for (const Hint& h : hints) {
    // Card, widget and caption are offset from the entry's point. For y = 90 the card is centred
    // at 80, the widget at 120 and the caption at -85.
    page.Card({h.at.x, h.at.y - 10}, {500, 410});
    // A failed hint is stored too, as an empty Ref, so that positions in the list keep matching
    // the table. The lookups of entries 2 and 3 below rely on this, and on the table's order.
    placed.emplace_back(page.Place(h.templateName, {h.at.x, h.at.y + 30}));
    page.Caption(h.caption, {h.at.x, h.at.y - 175}, 30);
  }
  engine::Ref<TutorialSwipeWidget> swipe =
      placed[2] ? placed[2]->GetComponent<TutorialSwipeWidget>() : nullptr;
  engine::Ref<TutorialSliderWidget> slider =
      placed[3] ? placed[3]->GetComponent<TutorialSliderWidget>() : nullptr;
  auto status = page.StatusLine();
  // A hint reads its settings when it is shown: hide and show to apply a change.
  auto reshow = [](engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->SetActive(true);
  };
  page.Button(
      "Turn 45", {-300, -610},
      [=] {
        if (!swipe || !slider) return;
        // Turns in steps of 45 and wraps: 315 + 45 = 360 becomes 0. The integer remainder also
        // drops any fraction of a degree.
        swipe->swipeAngle = static_cast<float>(static_cast<int>(swipe->swipeAngle + 45.0f) % 360);
        slider->slideAngle = swipe->swipeAngle;
        // Because reshow ends by activating the object, turning also brings these two hints back
        // after "Hide all".
        reshow(&swipe->gameObject());
        reshow(&slider->gameObject());
        status("swipe and slide at " + std::to_string(static_cast<int>(swipe->swipeAngle)) + " degrees");
      },
      260);
  page.Button(
      "Hide all", {0, -610},
      [placed] {
        for (const auto& o : placed)
          if (o) o->SetActive(false);
      },
      260);
  page.Button(
      "Show all", {300, -610},
      [placed] {
        // Only hidden hints are activated, so those already showing are left alone.
        for (const auto& o : placed)
          if (o && !o->activeSelf()) o->SetActive(true);
      },
      260);
}

}  // namespace Orvane::UI::Widgets
