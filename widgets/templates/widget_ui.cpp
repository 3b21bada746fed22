/*
 * Creates UI objects and graphics with the defaults the widget code builds on. CreateUiObject
 * makes the rectangle, Stretch can refit it to the parent, and AddImage or AddText puts a graphic
 * on it.
 */
#include "widgets/templates/widget_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {

engine::GameObject* CreateUiObject(std::string name, engine::GameObject* parent, engine::Vector2 position,
                                   engine::Vector2 size) {
  engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Both anchors sit on the parent's centre, so the size does not follow the parent's size.
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return object;
}

void Stretch(engine::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  // With the anchors on the parent's corners, zero size and position add no margin or offset. The
  // pivot is left unchanged.
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

engine::Image* AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                        engine::Color colour) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetSprite(std::move(sprite));
  image->SetColor(colour);
  // Asks the image for its sprite because the parameter was moved from above; a null sprite keeps
  // the default type.
  if (image->sprite() && image->sprite()->hasBorder()) image->SetType(engine::Image::Type::Sliced);
  return image;
}

engine::Text* AddText(engine::GameObject& object, std::string_view text, int fontSize, engine::Color colour,
                      engine::TextAnchor alignment) {
  auto* label = object.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(colour);
  label->SetAlignment(alignment);
  // Keeps a label from catching pointer input meant for what lies beneath it.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace Orvane::UI::Widgets
