#pragma once
// Small builders of UI objects shared by the widget templates and the gallery: a rectangle
// object, an image and a text on it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/text_generator.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

// An object with a rectangle of that size, its centre at position from its parent's centre.
engine::GameObject* CreateUiObject(std::string name, engine::GameObject* parent,
                                   engine::Vector2 position = {0, 0}, engine::Vector2 size = {100, 100});
// Anchors the rectangle over its whole parent.
void Stretch(engine::RectTransform& rect);
engine::Image* AddImage(engine::GameObject& object, std::shared_ptr<engine::Sprite> sprite,
                        engine::Color colour);
engine::Text* AddText(engine::GameObject& object, std::string_view text, int fontSize, engine::Color colour,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

}  // namespace Orvane::UI::Widgets
