/*
 * Turns pieces of template JSON into engine UI objects. CreateRect and CreateFill make the
 * rectangles, AddImage and AddText put a graphic on an object that already exists, and
 * CreateButton combines them into one control. Template values all pass through Read, so a
 * template may leave fields out and still build. Nothing is kept between calls.
 */
#include "marketing_sdk/core/ui/ui_parts.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Orvane::MarketingSDK::Core::UI {
namespace {

constexpr engine::IntRange kSortingOrders{-32768, 32767};
constexpr engine::IntRange kFontSizes{1, 1000};

// The by-value fallback is also the reader's target, so whatever the reader leaves untouched comes
// back as the default. T is deduced from that argument: passing 48 reads an int, passing an
// engine::Color reads a colour. Changing a default's type therefore changes what is read.
template <class T, class... Range>
T Read(const nlohmann::json& data, const char* name, T fallback, Range... range) {
  engine::JsonReader(data).Read(name, fallback, range...);
  return fallback;
}

}  // namespace

engine::GameObject* CreateCanvas(const std::string& name, engine::GameObject* parent,
                                 const nlohmann::json& data) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>();
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->SetSortingOrder(Read(data, "sortingOrder", 100, kSortingOrders));
  return go;
}

engine::GameObject* CreateRect(const std::string& name, engine::GameObject* parent,
                               const nlohmann::json& data, engine::Vector2 defaultSize) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  using engine::JsonRange::kAnchor;
  using engine::JsonRange::kCanvasLength;
  // With equal anchors, as in the defaults, "size" is the full size of the rectangle. With anchors
  // apart it is added to the span between them, which is why CreateFill sets it to zero.
  rect->SetAnchorMin(Read(data, "anchorMin", engine::Vector2{0.5f, 0.5f}, kAnchor));
  rect->SetAnchorMax(Read(data, "anchorMax", engine::Vector2{0.5f, 0.5f}, kAnchor));
  rect->SetSizeDelta(Read(data, "size", defaultSize, kCanvasLength));
  rect->SetAnchoredPosition(Read(data, "position", engine::Vector2{0.0f, 0.0f}, kCanvasLength));
  return go;
}

engine::GameObject* CreateFill(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return go;
}

engine::Image* AddImage(engine::GameObject& object, const nlohmann::json& data, engine::Color defaultColor) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(Read(data, "color", defaultColor));
  return image;
}

engine::Text* AddText(engine::GameObject& object, const nlohmann::json& data,
                      const std::string& defaultText) {
  auto* text = object.AddComponent<engine::Text>();
  text->SetText(Read(data, "text", defaultText));
  text->SetFontSize(Read(data, "fontSize", 48, kFontSizes));
  text->SetColor(Read(data, "textColor", engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  // A label is stretched over its whole button, so it must not take pointer hits meant for the
  // image behind it.
  text->SetRaycastTarget(false);
  return text;
}

engine::Button* CreateButton(const std::string& name, engine::GameObject* parent, const nlohmann::json& data,
                             const std::string& defaultLabel, engine::Color defaultColor) {
  engine::GameObject* go = CreateRect(name, parent, data, {400.0f, 120.0f});
  auto* image = AddImage(*go, data, defaultColor);
  auto* button = go->AddComponent<engine::Button>();
  button->targetGraphic = image;
  // The label works on a copy of the button's data, so "fontSize" and "textColor" set on the
  // button reach AddText, while "text" is overwritten by "label". For example {"label": "OK",
  // "fontSize": 60} gives "OK" at size 60. Data that is not an object is swapped for an empty one,
  // because writing by key into an array or a string would throw.
  nlohmann::json label = data.is_object() ? data : nlohmann::json::object();
  label["text"] = Read(data, "label", defaultLabel);
  AddText(*CreateFill("Label", go), label, defaultLabel);
  return button;
}

}  // namespace Orvane::MarketingSDK::Core::UI
