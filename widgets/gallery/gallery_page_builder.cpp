/*
 * Assembles the parts of one gallery page, each a new object under the page root that the
 * constructor takes by reference. Place instantiates a template by name and then moves it, while
 * buttons, captions and cards are put together from the shared UI helpers. The builder keeps no
 * state besides that reference, so it may be dropped once the page is built, as long as the root
 * outlives its use.
 */
#include "widgets/gallery/gallery_page_builder.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/data/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "widgets/art/widget_sprites.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {
const engine::Color kButton{0.2f, 0.42f, 1.0f, 1.0f};
const engine::Color kCard{0.1f, 0.12f, 0.24f, 0.85f};
}  // namespace

GalleryPageBuilder::GalleryPageBuilder(engine::GameObject& page) : _page(page) {}

engine::GameObject* GalleryPageBuilder::Place(std::string_view templateName, engine::Vector2 position) {
  engine::GameObject* widget = engine::Templates::Instantiate(templateName, &_page);
  if (!widget) return nullptr;
  // A template whose root has no RectTransform is still returned, just not moved.
  if (auto* rect = widget->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
  return widget;
}

engine::GameObject* GalleryPageBuilder::Button(std::string_view label, engine::Vector2 position,
                                               std::function<void()> onClick, float width) {
  // Named by the label's letters and digits ("Start 10 s" is "Start10sButton"), so touch scripts
  // can press it by name.
  std::string name;
  // The cast is needed because std::isalnum is undefined for a negative char, which a byte of a
  // non-ASCII label can be. "+25%" becomes "25Button".
  for (char c : label)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  engine::GameObject* object = CreateUiObject(name + "Button", &_page, position, {width, 96.0f});
  AddImage(*object, WidgetSprites::Get("RoundedPanel"), kButton);
  auto* button = object->AddComponent<engine::Button>();
  button->onClick.Add(std::move(onClick), button);
  engine::GameObject* text = CreateUiObject("Label", object);
  Stretch(*text->GetComponent<engine::RectTransform>());
  AddText(*text, label, 34, engine::Colors::white);
  return object;
}

engine::Text* GalleryPageBuilder::Caption(std::string_view text, engine::Vector2 position, int fontSize,
                                          engine::Color colour) {
  engine::GameObject* object = CreateUiObject("Caption", &_page, position, {1000.0f, fontSize * 1.6f});
  return AddText(*object, text, fontSize, colour);
}

engine::GameObject* GalleryPageBuilder::Card(engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* card = CreateUiObject("Card", &_page, position, size);
  AddImage(*card, WidgetSprites::Get("RoundedPanel"), kCard)->SetRaycastTarget(false);
  return card;
}

std::function<void(std::string_view)> GalleryPageBuilder::StatusLine() {
  // Each call adds another caption at the same spot, so a page asks once and copies the function.
  // The Ref is tested at every write because an event may arrive after the text is destroyed.
  engine::Ref<engine::Text> line = Caption("", {0.0f, -700.0f}, 36, {1.0f, 0.85f, 0.4f, 1.0f});
  return [line](std::string_view text) {
    if (line) line->SetText(text);
  };
}

}  // namespace Orvane::UI::Widgets
