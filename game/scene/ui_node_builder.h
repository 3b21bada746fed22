#pragma once
// Builds authored UI trees from JSON. A node:
//   {"name": "StartButton", "active": true,
//    "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "position": [x, y], "size": [w, h],
//    "stretch": true (anchors over the whole parent, zero size delta),
//    "canvasGroup": true,
//    "image": {"color": "#RRGGBB(AA)", "sprite": a generated sprite ("shape:rounded", "icon:gear",
//              "emoji:happy", ... see generated_sprites.h), "raycastTarget": bool,
//              "fillAmount": 0..1 (a horizontal fill)},
//    "text": {"text": "...", "fontSize": 64, "color": "#FFFFFF", "alignment": "MiddleCenter",
//             "bold": bool, "outline": {"color": "#000000", "width": 4}},
//    "components": [{"type": "Button"}, ...],
//    "children": [ nodes ]}
// Components are made by registered factories (Button, StartButton and Toggle are built in), so
// a mini-game adds its own HUD components without touching the builder. Fields are read through
// engine::JsonReader: a value that cannot be used is logged with the file and its path and keeps
// its default; a node that is no object throws (the template that holds it then fails).
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class JsonReader;
}  // namespace engine

namespace UI {

using UiComponentFactory = std::function<void(engine::GameObject& object, const nlohmann::json& data)>;

class UiNodeBuilder {
 public:
  // Registers (or replaces) the factory of a component type name.
  static void RegisterComponent(std::string type, UiComponentFactory factory);
  // Registers the built-in component types.
  static void RegisterBuiltIns();

  // Builds the node and its children under parent; returns the node's object.
  static engine::GameObject* Build(const nlohmann::json& node, engine::GameObject* parent);
  static engine::GameObject* Build(const engine::JsonReader& node, engine::GameObject* parent);
};

}  // namespace UI
