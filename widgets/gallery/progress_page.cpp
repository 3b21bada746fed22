// The gallery's progress page: the progress bar with set and timed fills, and the unlock widget
// revealing its picture.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/progress/generic_progress_bar.h"
#include "widgets/progress/unlock_progress_widget.h"

namespace Orvane::UI::Widgets {

// Fills two cards, one per widget. A template that fails to load leaves its Ref empty; the
// captions and buttons still appear, and the buttons then do nothing.
void BuildProgressPage(GalleryPageBuilder& page) {
  auto status = page.StatusLine();
  page.Card({0, 420}, {1020, 600});
  engine::GameObject* barObject = page.Place("Widgets/Progress/ProgressBar", {0, 560});
  engine::Ref<GenericProgressBar> bar = barObject ? barObject->GetComponent<GenericProgressBar>() : nullptr;
  page.Caption("GenericProgressBar", {0, 460});
  page.Caption("a sliced filled image, its percentage and a colour that follows the fill", {0, 415}, 26);
  struct Step {
    const char* label;
    float fill;
    bool instant;
  } steps[] = {
      {"Set 25%", 0.25f, true}, {"Set 75%", 0.75f, true}, {"Fill", 1.0f, false}, {"Empty", 0.0f, false}};
  for (int i = 0; i < 4; ++i) {
    // Copied for the lambda to capture by value, since the steps array is gone by the time a
    // button is pressed. The label pointer stays valid because it points to a string literal.
    const Step s = steps[i];
    // Four buttons 250 apart, centred on the page: x is -375, -125, 125 and 375.
    page.Button(
        s.label, {-375.0f + 250.0f * static_cast<float>(i), 300},
        [bar, s] {
          // The Ref is tested at each press because the bar may have been destroyed since the page
          // was built.
          if (bar) bar->SetFill(s.fill, s.instant);
        },
        220);
  }
  page.Caption("Set: at once.  Fill, Empty: timed, then OnTimedFillFinished", {0, 200}, 26);
  // The listener captures its own copy of status, so it does not depend on this function's locals.
  if (bar)
    bar->OnTimedFillFinished.Add([status] { status("GenericProgressBar: OnTimedFillFinished"); }, bar.get());

  page.Card({0, -290}, {1020, 740});
  engine::GameObject* unlockObject = page.Place("Widgets/Progress/UnlockProgress", {0, -210});
  engine::Ref<UnlockProgressWidget> unlock =
      unlockObject ? unlockObject->GetComponent<UnlockProgressWidget>() : nullptr;
  page.Caption("UnlockProgressWidget", {0, -500});
  page.Caption("\"_Progress\" on the picture's own material copy", {0, -545}, 26);
  page.Button(
      "+25%", {-140, -620},
      [unlock] {
        // Adds a quarter to what FillAmount reports at the press and stops at full: 0.5 asks for
        // 0.75, 0.9 for 1.0. The false requests a timed fill, whereas Lock below passes true and
        // empties the widget at once.
        if (unlock) unlock->SetFill(std::min(1.0f, unlock->FillAmount() + 0.25f), false);
      },
      240);
  page.Button(
      "Lock", {140, -620},
      [unlock] {
        if (unlock) unlock->SetFill(0.0f, true);
      },
      240);
  if (unlock)
    unlock->OnTimedFillFinished.Add([status] { status("UnlockProgressWidget: OnTimedFillFinished"); },
                                    unlock.get());
}

}  // namespace Orvane::UI::Widgets
