// The gallery's sliced filled image page: one bar per fill direction, with fills to set and a
// sweep, so the rounded ends can be seen staying whole.
#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "widgets/art/widget_sprites.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/images/sliced_filled_image.h"

namespace Orvane::UI::Widgets {

// Lays out four bars from one table, then gives the buttons a shared list of them, so that one
// press drives every bar that was placed.
void BuildSlicedImagePage(GalleryPageBuilder& page) {
  using Dir = SlicedFilledImage::FillDirection;
  struct Bar {
    const char* label;
    Dir direction;
    engine::Vector2 position, size, captionAt;
  } layout[] = {
      {"Right", Dir::Right, {0, 560}, {800, 72}, {0, 490}},
      {"Left", Dir::Left, {0, 380}, {800, 72}, {0, 310}},
      {"Up", Dir::Up, {-200, -20}, {96, 440}, {-200, -280}},
      {"Down", Dir::Down, {200, -20}, {96, 440}, {200, -280}},
  };
  page.Card({0, 470}, {1020, 360});
  page.Card({0, -60}, {1020, 620});
  // The list is shared because the lambdas outlive this function and are copied into several
  // buttons. It is filled here and only read afterwards.
  auto bars = std::make_shared<std::vector<engine::Ref<SlicedFilledImage>>>();
  for (const Bar& b : layout) {
    // A dim track shows the bar's whole extent under the fill.
    engine::GameObject* track = page.Card(b.position, b.size);
    // The track is an ordinary card given another sprite and a fainter colour. It is made before
    // the bar it belongs to.
    track->GetComponent<engine::Image>()->SetSprite(WidgetSprites::Get("RoundedBar"));
    track->GetComponent<engine::Image>()->SetColor({1, 1, 1, 0.12f});
    engine::GameObject* object = page.Place("Widgets/Images/SlicedFilledImage", b.position);
    // If the template fails, the track stays but has no bar or caption, and the list holds only
    // the bars that exist.
    if (!object) continue;
    // The size comes from the table, since upright and level bars use the same template.
    object->GetComponent<engine::RectTransform>()->SetSizeDelta(b.size);
    auto* image = object->GetComponent<SlicedFilledImage>();
    image->SetFillDirection(b.direction);
    bars->push_back(image);
    page.Caption(fmt::format("fillDirection {}", b.label), b.captionAt, 28);
  }
  page.Caption("SlicedFilledImage: nine-sliced, cut straight by the fill", {0, -390}, 30);
  engine::Ref<engine::Text> value = page.Caption("fillAmount 0.50", {0, -440}, 30, engine::Colors::white);
  auto set = [bars, value](float fill) {
    for (const auto& bar : *bars)
      if (bar) {
        // A running sweep has to be stopped first, or its next step would overwrite the amount set
        // here.
        engine::Tweens::Kill(bar.get());
        bar->SetFillAmount(fill);
      }
    if (value) value->SetText(fmt::format("fillAmount {:.2f}", fill));
  };
  const float fills[] = {0.05f, 0.25f, 0.5f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    const float fill = fills[i];
    // Rounding matters because a product such as 0.05f * 100 need not be a whole number in
    // floating point; the label is still "5%".
    page.Button(
        fmt::format("{}%", std::lround(fill * 100)), {-375.0f + 250.0f * i, -540}, [set, fill] { set(fill); },
        220);
  }
  page.Button(
      "Sweep 0 to 1", {0, -650},
      [bars, value, set] {
        set(0.0f);
        // The set(0) just before has killed any earlier sweep and emptied the bars, so a second
        // press starts again from the beginning.
        for (const auto& bar : *bars) {
          if (!bar) continue;
          engine::Tweens::To(
              bar.get(), [](SlicedFilledImage& i) { return i.fillAmount(); },
              [value](SlicedFilledImage& i, float f) {
                i.SetFillAmount(f);
                // Every bar's tween writes the same text. They start together with the same end
                // and ease, so the values agree.
                if (value) value->SetText(fmt::format("fillAmount {:.2f}", f));
              },
              1.0f, 2.0f)
              .SetEase(engine::Ease::Linear);
        }
      },
      440);
}

}  // namespace Orvane::UI::Widgets
