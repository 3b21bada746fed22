/*
 * Turns a JSON node into a UI object with a rect, an optional canvas group, image and text, then
 * builds its children and finally runs the factories of its components. The factories sit in one
 * map keyed by type name, which RegisterComponent fills and Build looks up, so a type must be
 * registered before a layout that uses it is built. Optional fields are read over a default that
 * was set beforehand. Unknown sprites and component types are logged and skipped, while the rest
 * of the tree is still built.
 */
#include "game/scene/ui_node_builder.h"

#include <map>
#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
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

// The map is created on the first call, so registering works even during static initialisation,
// whatever the order of the source files.
std::map<std::string, UiComponentFactory, std::less<>>& Factories() {
  static std::map<std::string, UiComponentFactory, std::less<>> factories;
  return factories;
}

using engine::JsonReader;
using engine::JsonRange::kAnchor;
using engine::JsonRange::kCanvasLength;

constexpr engine::IntRange kFontSizes{1, 1000};
// UI trees are shallow; the cap keeps a bad layout from nesting without end.
constexpr size_t kMaxChildren = 1000;
constexpr size_t kMaxComponents = 64;

// Each setter runs only if its field was read, so the rect keeps its own value for the others.
// This also lets v be reused without carrying one field's value into the next.
void ApplyRect(engine::RectTransform& rect, const JsonReader& node) {
  engine::Vector2 v{0.0f};
  bool stretch = false;
  // Stretch comes first so that the explicit fields below can refine it. With "stretch": true and
  // "anchorMax": [1, 0.5] the rect ends with anchors (0, 0) and (1, 0.5) and a zero size delta.
  if (node.Read("stretch", stretch) && stretch) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
  }
  if (node.Read("anchorMin", v, kAnchor)) rect.SetAnchorMin(v);
  if (node.Read("anchorMax", v, kAnchor)) rect.SetAnchorMax(v);
  if (node.Read("pivot", v, kAnchor)) rect.SetPivot(v);
  if (node.Read("size", v, kCanvasLength)) rect.SetSizeDelta(v);
  if (node.Read("position", v, kCanvasLength)) rect.SetAnchoredPosition(v);
}

void AddImage(engine::GameObject& object, const JsonReader& data) {
  auto* image = object.AddComponent<engine::Image>();
  engine::Color color = engine::Colors::white;
  data.Read("color", color);
  image->SetColor(color);
  bool raycastTarget = true;
  data.Read("raycastTarget", raycastTarget);
  image->SetRaycastTarget(raycastTarget);
  std::string sprite;
  data.Read("sprite", sprite);
  if (!sprite.empty()) {
    if (auto picture = GeneratedSprite(sprite)) {
      // The border has to be asked for before the sprite is moved into the image, because picture
      // is null afterwards.
      const bool sliced = picture->hasBorder();  // nine-sliced shapes keep their corners
      image->SetSprite(std::move(picture));
      if (sliced) image->SetType(engine::Image::Type::Sliced);
    } else {
      // The image component stays on the object without a sprite from here, so its colour and
      // raycast setting still apply.
      data.Field("sprite").Error("unknown sprite '" + engine::ShortName(sprite) + "'");
    }
  }
  float fill = 1.0f;
  // Runs after the sprite is set, so a node with both a bordered sprite and a fillAmount ends as
  // Filled, not Sliced. Without the field the type chosen above remains.
  if (data.Read("fillAmount", fill, engine::JsonRange::kUnit)) {
    image->SetType(engine::Image::Type::Filled);
    image->SetFillMethod(engine::Image::FillMethod::Horizontal);
    image->SetFillAmount(fill);
  }
}

void AddText(engine::GameObject& object, const JsonReader& data) {
  auto* text = object.AddComponent<engine::Text>();
  std::string caption;
  data.Read("text", caption);
  text->SetText(caption);
  int32_t fontSize = 48;
  data.Read("fontSize", fontSize, kFontSizes);
  text->SetFontSize(fontSize);
  engine::Color color = engine::Colors::white;
  data.Read("color", color);
  text->SetColor(color);
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  data.ReadEnum("alignment", alignment, engine::kTextAnchorNames);
  text->SetAlignment(alignment);
  // Unlike an image, a text is no raycast target unless asked, so a caption lying over a button
  // does not take its presses.
  bool raycastTarget = false;
  data.Read("raycastTarget", raycastTarget);
  text->SetRaycastTarget(raycastTarget);
  bool bold = false;
  if (data.Read("bold", bold) && bold) text->SetFontStyle(engine::FontStyle::Bold);
  // The outline component is added only when the field is present; its own fields may be left out
  // and then give a black outline of width 4.
  if (const JsonReader outline = data.Field("outline").Object(); !outline.IsMissing()) {
    auto* effect = object.AddComponent<engine::Outline>();
    engine::Color shade = engine::Colors::black;
    outline.Read("color", shade, engine::JsonRange::kUnit);
    effect->SetEffectColor(shade);
    float width = 4.0f;
    outline.Read("width", width, engine::FloatRange{0.0, 64.0});
    effect->SetEffectDistance(width);
  }
}

}  // namespace

void UiNodeBuilder::RegisterComponent(std::string type, UiComponentFactory factory) {
  Factories()[std::move(type)] = std::move(factory);
}

// Registering replaces, so calling this after a custom factory was registered under one of these
// names puts the built-in one back.
void UiNodeBuilder::RegisterBuiltIns() {
  RegisterComponent("Button",
                    [](engine::GameObject& o, const nlohmann::json&) { o.AddComponent<engine::Button>(); });
  RegisterComponent("StartButton", [](engine::GameObject& o, const nlohmann::json&) {
    o.AddComponent<Panels::StartButton>();
  });
  // {"type": "ClickSound", "clip": "Sounds/Click", "volume": 0.6}
  RegisterComponent("ClickSound", [](engine::GameObject& o, const nlohmann::json& data) {
    auto* sound = o.AddComponent<ClickSound>();
    const JsonReader r(data);
    std::string clip = "Sounds/Click";
    r.Read("clip", clip);
    sound->clip = engine::AudioClip::Load(clip);
    // Read straight into the component, whose initial volume is therefore the default.
    r.Read("volume", sound->volume, engine::JsonRange::kUnit);
  });
  // {"type": "ToggleKnob", "knob": "Knob", "track": "Track", "offX": -40, "onX": 40}: objects
  // of the toggle by name.
  RegisterComponent("ToggleKnob", [](engine::GameObject& o, const nlohmann::json& data) {
    auto* look = o.AddComponent<ToggleKnob>();
    const JsonReader r(data);
    std::string knob = "Knob", track = "Track";
    r.Read("knob", knob);
    r.Read("track", track);
    // The names are looked up below the toggle, which works because Build creates the children
    // before it runs any component factory.
    look->knob = o.FindInChildren(knob);
    engine::GameObject* trackObject = o.FindInChildren(track);  // the toggle's own object too
    // Null when no object has that name, or when the object found carries no graphic.
    look->track = trackObject ? trackObject->GetComponent<engine::Graphic>() : nullptr;
    r.Read("offX", look->offX, kCanvasLength);
    r.Read("onX", look->onX, kCanvasLength);
  });
  // {"type": "Toggle", "isOn": true, "graphic": "Checkmark"}: the mark is a child graphic.
  RegisterComponent("Toggle", [](engine::GameObject& o, const nlohmann::json& data) {
    auto* toggle = o.AddComponent<engine::Toggle>();
    const JsonReader r(data);
    std::string graphic;
    // The graphic is assigned only if the field was read; a name that matches nothing sets it to
    // null.
    if (r.Read("graphic", graphic)) {
      engine::GameObject* mark = o.FindInChildren(graphic);
      toggle->graphic = mark ? mark->GetComponent<engine::Graphic>() : nullptr;
    }
    bool isOn = true;
    r.Read("isOn", isOn);
    // Set without notifying, so that building a layout does not look like a press to the toggle's
    // listeners. The graphic is assigned before the state.
    toggle->SetIsOnWithoutNotify(isOn);
  });
}

engine::GameObject* UiNodeBuilder::Build(const nlohmann::json& data, engine::GameObject* parent) {
  return Build(JsonReader(data), parent);
}

engine::GameObject* UiNodeBuilder::Build(const JsonReader& node, engine::GameObject* parent) {
  // Thrown before any object is created. The loop below tests each child first, so this is reached
  // only by the outermost node.
  if (!node.IsObject()) throw std::runtime_error(node.report().file + ": a UI node must be an object");
  std::string name = "Node";
  node.Read("name", name);
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  ApplyRect(*object->AddComponent<engine::RectTransform>(), node);
  bool canvasGroup = false;
  if (node.Read("canvasGroup", canvasGroup) && canvasGroup) object->AddComponent<engine::CanvasGroup>();
  if (const JsonReader image = node.Field("image").Object(); !image.IsMissing()) AddImage(*object, image);
  if (const JsonReader text = node.Field("text").Object(); !text.IsMissing()) AddText(*object, text);
  // A child that is no object is logged and passed over, and its siblings are still built. The
  // recursion makes each subtree complete, components included, before the next child starts.
  for (const JsonReader& child : node.Field("children").Elements(kMaxChildren)) {
    if (child.IsObject())
      Build(child, object);
    else
      child.Error("a UI node must be an object");
  }
  // After the children, so a component can refer to them (a toggle's mark).
  for (const JsonReader& c : node.Field("components").Elements(kMaxComponents)) {
    std::string type;
    c.Read("type", type);
    auto it = Factories().find(type);
    if (it == Factories().end()) {
      c.Field("type").Error("unknown UI component '" + engine::ShortName(type) + "'");
      continue;
    }
    // The factory receives the component's whole JSON entry, "type" included, and reads its own
    // fields from it.
    it->second(*object, c.Json());
  }
  // Switched off last, when the children and components are in place, so the factories run before
  // this object is deactivated.
  bool active = true;
  if (node.Read("active", active) && !active) object->SetActive(false);
  return object;
}

}  // namespace UI
