// The gallery's joystick page: a dynamic thumb stick over most of the page, playable with the
// mouse, with its value printed live; it hides itself after a release.
#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/joystick/virtual_joystick_widget.h"

namespace Orvane::UI::Widgets {

void BuildJoystickPage(GalleryPageBuilder& page) {
  page.Card({0, 60}, {1020, 1000});
  engine::GameObject* object = page.Place("Widgets/Joystick/VirtualJoystick", {0, 60});
  engine::Ref<VirtualJoystickWidget> stick = object ? object->GetComponent<VirtualJoystickWidget>() : nullptr;
  page.Caption("VirtualJoystickWidget", {0, 620}, 40, engine::Colors::white);
  page.Caption("press and drag anywhere in the card; the stick fades after release", {0, 570}, 26);
  engine::Ref<engine::Text> value =
      page.Caption("Value (0.00, 0.00)", {0, -520}, 48, {0.55f, 0.9f, 1.0f, 1.0f});
  if (stick)
    stick->OnValueChanged.Add(
        [value](engine::Vector2 v) {
          if (value) value->SetText(fmt::format("Value ({:.2f}, {:.2f})", v.x, v.y));
        },
        stick.get());
  page.Button(
      "Dynamic", {-140, -630},
      [stick] {
        if (!stick) return;
        stick->useDynamicPositioning = !stick->useDynamicPositioning;
      },
      260);
  page.Button(
      "Reset", {140, -630},
      [stick] {
        if (stick) stick->Reset();
      },
      260);
}

}  // namespace Orvane::UI::Widgets
