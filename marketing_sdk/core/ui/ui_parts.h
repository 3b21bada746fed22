#pragma once
// Small builders for the SDK's authored UI templates: an overlay canvas, rectangles, images,
// texts and labelled buttons, each read from its part of the template data (absent values keep
// the defaults given here).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Orvane::MarketingSDK::Core::UI {

// A full-screen overlay canvas (1080 × 1920 reference) drawn above the game at data's
// "sortingOrder".
engine::GameObject* CreateCanvas(const std::string& name, engine::GameObject* parent,
                                 const nlohmann::json& data);
// A rectangle centred on its anchors: data's "anchorMin", "anchorMax", "position", "size".
engine::GameObject* CreateRect(const std::string& name, engine::GameObject* parent,
                               const nlohmann::json& data, engine::Vector2 defaultSize = {100.0f, 100.0f});
// A stretched rectangle filling its parent.
engine::GameObject* CreateFill(const std::string& name, engine::GameObject* parent);
// An image of data's "color" on the object.
engine::Image* AddImage(engine::GameObject& object, const nlohmann::json& data, engine::Color defaultColor);
// A text filling the object: data's "text", "fontSize", "textColor", centred.
engine::Text* AddText(engine::GameObject& object, const nlohmann::json& data, const std::string& defaultText);
// A button with a background image and a centred label ("label" in data).
engine::Button* CreateButton(const std::string& name, engine::GameObject* parent, const nlohmann::json& data,
                             const std::string& defaultLabel, engine::Color defaultColor);

}  // namespace Orvane::MarketingSDK::Core::UI
