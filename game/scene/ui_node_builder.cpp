#include "game/scene/ui_node_builder.h"

#include <map>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/data/json_math.h"
#include "engine/scene/audio_clip.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/toggle.h"
#include "game/ui/click_sound.h"
#include "game/ui/generated_sprites.h"
#include "game/ui/panels/start_button.h"
#include "game/ui/toggle_knob.h"

namespace UI {

namespace {

std::map<std::string, UiComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, UiComponentFactory, std::less<>> factories;
  return factories;
}

template <class T>
void Read(const nlohmann::json& j, const char* name, T& out) {
  if (auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(out);
}

engine::TextAnchor ParseAlignment(const std::string& name) {
  static const std::map<std::string, engine::TextAnchor> kNames = {
      {"UpperLeft", engine::TextAnchor::UpperLeft},       {"UpperCenter", engine::TextAnchor::UpperCenter},
      {"UpperRight", engine::TextAnchor::UpperRight},     {"MiddleLeft", engine::TextAnchor::MiddleLeft},
      {"MiddleCenter", engine::TextAnchor::MiddleCenter}, {"MiddleRight", engine::TextAnchor::MiddleRight},
      {"LowerLeft", engine::TextAnchor::LowerLeft},       {"LowerCenter", engine::TextAnchor::LowerCenter},
      {"LowerRight", engine::TextAnchor::LowerRight}};
  auto it = kNames.find(name);
  if (it == kNames.end()) throw std::runtime_error("unknown text alignment \"" + name + "\"");
  return it->second;
}

void ApplyRect(engine::RectTransform& rect, const nlohmann::json& node) {
  engine::Vector2 v{0.0f};
  if (node.value("stretch", false)) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
  }
  if (node.contains("anchorMin")) rect.SetAnchorMin((Read(node, "anchorMin", v), v));
  if (node.contains("anchorMax")) rect.SetAnchorMax((Read(node, "anchorMax", v), v));
  if (node.contains("pivot")) rect.SetPivot((Read(node, "pivot", v), v));
  if (node.contains("size")) rect.SetSizeDelta((Read(node, "size", v), v));
  if (node.contains("position")) rect.SetAnchoredPosition((Read(node, "position", v), v));
}

void AddImage(engine::GameObject& object, const nlohmann::json& data) {
  auto* image = object.AddComponent<engine::Image>();
  engine::Color color = engine::Colors::white;
  Read(data, "color", color);
  image->SetColor(color);
  image->SetRaycastTarget(data.value("raycastTarget", true));
  const std::string sprite = data.value("sprite", std::string());
  if (!sprite.empty()) {
    auto picture = GeneratedSprite(sprite);
    if (!picture) throw std::runtime_error("unknown sprite \"" + sprite + "\"");
    const bool sliced = picture->hasBorder();  // nine-sliced shapes keep their corners
    image->SetSprite(std::move(picture));
    if (sliced) image->SetType(engine::Image::Type::Sliced);
  }
  if (data.contains("fillAmount")) {
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(data.at("fillAmount").get<float>());
  }
}

void AddText(engine::GameObject& object, const nlohmann::json& data) {
  auto* text = object.AddComponent<engine::Text>();
  text->SetText(data.value("text", std::string()));
  text->SetFontSize(data.value("fontSize", 48));
  engine::Color color = engine::Colors::white;
  Read(data, "color", color);
  text->SetColor(color);
  text->SetAlignment(ParseAlignment(data.value("alignment", std::string("MiddleCenter"))));
  text->SetRaycastTarget(data.value("raycastTarget", false));
  if (data.value("bold", false)) text->SetFontStyle(engine::FontStyle::Bold);
  if (auto outline = data.find("outline"); outline != data.end()) {
    auto* effect = object.AddComponent<engine::Outline>();
    engine::Color color = engine::Colors::black;
    Read(*outline, "color", color);
    effect->SetEffectColor(color);
    effect->SetEffectDistance(outline->value("width", 4.0f));
  }
}

}  // namespace

void UiNodeBuilder::RegisterComponent(std::string type, UiComponentFactory factory) {
  Factories()[std::move(type)] = std::move(factory);
}

void UiNodeBuilder::RegisterBuiltIns() {
  RegisterComponent("Button",
                    [](engine::GameObject& o, const nlohmann::json&) { o.AddComponent<engine::Button>(); });
  RegisterComponent("StartButton", [](engine::GameObject& o, const nlohmann::json&) {
    o.AddComponent<Panels::StartButton>();
  });
  // {"type": "ClickSound", "clip": "Sounds/Click", "volume": 0.6}
  RegisterComponent("ClickSound", [](engine::GameObject& o, const nlohmann::json& data) {
    auto* sound = o.AddComponent<ClickSound>();
    sound->clip = engine::AudioClip::Load(data.value("clip", std::string("Sounds/Click")));
    Read(data, "volume", sound->volume);
  });
  // {"type": "ToggleKnob", "knob": "Knob", "track": "Track", "offX": -40, "onX": 40}: children.
  RegisterComponent("ToggleKnob", [](engine::GameObject& o, const nlohmann::json& data) {
    auto* look = o.AddComponent<ToggleKnob>();
    look->knob = o.FindInChildren(data.value("knob", std::string("Knob")));
    engine::GameObject* track = o.FindInChildren(data.value("track", std::string("Track")));
    look->track = track ? track->GetComponent<engine::Graphic>() : nullptr;
    Read(data, "offX", look->offX);
    Read(data, "onX", look->onX);
  });
  // {"type": "Toggle", "isOn": true, "graphic": "Checkmark"}: the mark is a child graphic.
  RegisterComponent("Toggle", [](engine::GameObject& o, const nlohmann::json& data) {
    auto* toggle = o.AddComponent<engine::Toggle>();
    if (data.contains("graphic")) {
      engine::GameObject* mark = o.FindInChildren(data.at("graphic").get<std::string>());
      toggle->graphic = mark ? mark->GetComponent<engine::Graphic>() : nullptr;
    }
    toggle->SetIsOnWithoutNotify(data.value("isOn", true));
  });
}

engine::GameObject* UiNodeBuilder::Build(const nlohmann::json& node, engine::GameObject* parent) {
  if (!node.is_object()) throw std::runtime_error("a UI node must be an object");
  engine::GameObject* object = engine::GameObject::Create(node.value("name", std::string("Node")), parent);
  ApplyRect(*object->AddComponent<engine::RectTransform>(), node);
  if (node.value("canvasGroup", false)) object->AddComponent<engine::CanvasGroup>();
  if (node.contains("image")) AddImage(*object, node.at("image"));
  if (node.contains("text")) AddText(*object, node.at("text"));
  if (auto children = node.find("children"); children != node.end())
    for (const auto& child : *children) Build(child, object);
  // After the children, so a component can refer to them (a toggle's mark).
  if (auto components = node.find("components"); components != node.end()) {
    for (const auto& c : *components) {
      const std::string type = c.at("type").get<std::string>();
      auto it = Factories().find(type);
      if (it == Factories().end()) throw std::runtime_error("unknown UI component \"" + type + "\"");
      it->second(*object, c);
    }
  }
  if (!node.value("active", true)) object->SetActive(false);
  return object;
}

}  // namespace UI
