// The gallery's rows page: a stage row to pass stage by stage, and a star row to play 0 to 3 stars.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/art/widget_sprites.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/rows/stage_progress_widget.h"
#include "widgets/rows/star_progress_widget.h"

namespace Orvane::UI::Widgets {
namespace {

// The one description of the row's starting state, shared by the first set-up and the Reset button
// so that both give the same five icons and the same start value.
void InitializeStages(StageProgressWidget& stages) {
  stages.Initialize(
      {WidgetSprites::Get("IconFlag"), WidgetSprites::Get("IconBolt"), WidgetSprites::Get("IconStar"),
       WidgetSprites::Get("IconBolt"), WidgetSprites::Get("IconCrown")},
      1);
}

}  // namespace

// Builds the stage row and the star row on a card each, with one status function copied into the
// callbacks of both.
void BuildRowsPage(GalleryPageBuilder& page) {
  auto status = page.StatusLine();
  page.Card({0, 420}, {1020, 600});
  engine::GameObject* stagesObject = page.Place("Widgets/Rows/StageProgress", {0, 560});
  engine::Ref<StageProgressWidget> stages =
      stagesObject ? stagesObject->GetComponent<StageProgressWidget>() : nullptr;
  page.Caption("StageProgressWidget", {0, 440});
  page.Caption("knobs and bars built from one sample each", {0, 395}, 26);
  page.Button(
      "Pass stage", {-140, 300},
      [stages, status] {
        if (!stages) return;
        // The callback holds its own Ref and tests it again: it runs when the animation reports
        // back, and the row may be gone by then. The active index is read at that moment, not at
        // the press.
        stages->PlayStagePassAnimation([stages, status] {
          if (stages)
            status(fmt::format("StageProgressWidget: stage passed, active {}", stages->ActiveItemIndex()));
        });
      },
      260);
  page.Button(
      "Reset", {140, 300},
      [stages] {
        // Reset is ignored while a stage pass is playing, so the row is not initialised again in
        // the middle of its animation.
        if (stages && !stages->IsStagePassAnimationActive()) InitializeStages(*stages);
      },
      260);

  page.Card({0, -260}, {1020, 640});
  engine::GameObject* starsObject = page.Place("Widgets/Rows/StarProgress", {0, -150});
  engine::Ref<StarProgressWidget> stars =
      starsObject ? starsObject->GetComponent<StarProgressWidget>() : nullptr;
  page.Caption("StarProgressWidget", {0, -390});
  page.Caption("stars pop in, then the earned ones fill", {0, -435}, 26);
  // Makes "Play 0" to "Play 3" at x = -375, -125, 125 and 375. Capturing n by value gives each
  // button its own star count rather than the loop variable.
  for (int n = 0; n <= 3; ++n)
    page.Button(
        fmt::format("Play {}", n), {-375.0f + 250.0f * n, -530},
        [stars, n] {
          if (stars) stars->Play(n);
        },
        220);
  if (stars)
    stars->OnPlayFinished.Add([status] { status("StarProgressWidget: OnPlayFinished"); }, stars.get());
  // The rows start initialised once every object of the page exists.
  if (stages) InitializeStages(*stages);
}

}  // namespace Orvane::UI::Widgets
