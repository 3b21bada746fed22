/*
 * Turns widget template JSON into UI objects. WidgetBuilder wraps the whole run: it creates the
 * root, hands it to the widget's own fill function, and reports leftover keys last. The part
 * readers share one pattern: look up the key, return null if it is missing, create a child, set
 * defaults on its graphic, then let the data override them. Setters run only after a successful
 * read, so a field that is absent or rejected leaves the earlier value in place. The order of
 * defaults, then data, is what makes this work.
 */
#include "widgets/templates/widget_template_reader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
#include "engine/math/animation_curve.h"
#include "engine/scene/material.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "widgets/art/widget_sprites.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::JsonReader;
using engine::JsonRange::kAnchor;
using engine::JsonRange::kCanvasLength;
using engine::JsonRange::kUnit;

constexpr engine::IntRange kFontSizes{1, 1000};
// Upper limit handed to the reader for the "keys" array of one curve.
constexpr size_t kMaxCurveKeys = 64;

constexpr std::pair<const char*, engine::Image::Type> kImageTypes[] = {
    {"Simple", engine::Image::Type::Simple},
    {"Sliced", engine::Image::Type::Sliced},
    {"Tiled", engine::Image::Type::Tiled},
    {"Filled", engine::Image::Type::Filled}};
constexpr std::pair<const char*, engine::Image::FillMethod> kFillMethods[] = {
    {"Horizontal", engine::Image::FillMethod::Horizontal},
    {"Vertical", engine::Image::FillMethod::Vertical},
    {"Radial90", engine::Image::FillMethod::Radial90},
    {"Radial180", engine::Image::FillMethod::Radial180},
    {"Radial360", engine::Image::FillMethod::Radial360}};
constexpr std::pair<const char*, SlicedFilledImage::FillDirection> kDirections[] = {
    {"Right", SlicedFilledImage::FillDirection::Right},
    {"Left", SlicedFilledImage::FillDirection::Left},
    {"Up", SlicedFilledImage::FillDirection::Up},
    {"Down", SlicedFilledImage::FillDirection::Down}};

// A child stretched over parent unless the part places it.
engine::GameObject* PartObject(const JsonReader& part, std::string_view name, engine::GameObject& parent) {
  engine::GameObject* object = CreateUiObject(std::string(name), &parent);
  auto& rect = *object->GetComponent<engine::RectTransform>();
  // Stretching comes first so that the data can override single fields. A part that names only
  // "size" keeps the 0..1 anchors and zero position.
  Stretch(rect);
  ReadRect(part, rect);
  bool active = true;
  if (part.Read("active", active)) object->SetActive(active);
  return object;
}

// The part's object name: the key with its first letter raised ("fill" -> "Fill").
std::string PartName(std::string_view key) {
  std::string name(key);
  // Only a leading a to z is changed, so "barFill" becomes "BarFill", while an empty key or one
  // starting with another character stays as it is.
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

}  // namespace

engine::TemplateBuilder WidgetBuilder(std::string defaultName, WidgetFill fill) {
  // The builder can be called long after this function returns, so the lambda owns its copy of the
  // default name; fill is a plain function pointer and carries no state.
  return
      [defaultName = std::move(defaultName), fill](const nlohmann::json& data, engine::GameObject* parent) {
        const JsonReader r(data);
        engine::GameObject* root = ReadWidgetRoot(r, defaultName, parent);
        fill(r, *root);
        // Must come after fill: a key counts as known once it has been looked up, so an earlier
        // call would warn about the widget's own keys.
        r.WarnUnknownKeys();
        return root;
      };
}

engine::GameObject* ReadWidgetRoot(const JsonReader& r, std::string_view defaultName,
                                   engine::GameObject* parent) {
  std::string name(defaultName);
  r.Read("name", name);
  r.Field(engine::Templates::kTemplateField);  // read by the engine, not unknown
  engine::GameObject* root = CreateUiObject(name, parent);
  // Unlike a part, the root is not stretched: without rectangle fields it keeps the centred 100 by
  // 100 default of CreateUiObject.
  ReadRect(r, *root->GetComponent<engine::RectTransform>());
  return root;
}

void ReadRect(const JsonReader& r, engine::RectTransform& rect) {
  // One variable serves all five reads. Each setter depends on its own read succeeding, so a value
  // left from the field before is not applied.
  engine::Vector2 v{0.0f};
  if (r.Read("anchorMin", v, kAnchor)) rect.SetAnchorMin(v);
  if (r.Read("anchorMax", v, kAnchor)) rect.SetAnchorMax(v);
  if (r.Read("pivot", v, kAnchor)) rect.SetPivot(v);
  if (r.Read("size", v, kCanvasLength)) rect.SetSizeDelta(v);
  if (r.Read("position", v, kCanvasLength)) rect.SetAnchoredPosition(v);
}

bool ReadSprite(const JsonReader& field, std::shared_ptr<engine::Sprite>& out) {
  std::string name;
  if (!field.Get(name)) return false;
  auto sprite = WidgetSprites::Get(name);
  if (!sprite) {
    field.Error("is not a sprite of the widget library");
    return false;
  }
  // Reached only with a sprite in hand, so callers may pass a pointer whose old value should
  // survive a failure.
  out = std::move(sprite);
  return true;
}

void ReadImage(const JsonReader& r, engine::Image& image) {
  std::shared_ptr<engine::Sprite> sprite;
  // The sprite is read before "type" because a bordered sprite switches the image to Sliced. An
  // explicit type then wins: a bordered sprite with "type": "Simple" ends up Simple.
  if (ReadSprite(r.Field("sprite"), sprite)) {
    image.SetSprite(sprite);
    if (sprite->hasBorder()) image.SetType(engine::Image::Type::Sliced);
  }
  engine::Color colour = image.color();
  if (r.Read("color", colour)) image.SetColor(colour);
  engine::Image::Type type = image.type();
  if (r.ReadEnum("type", type, kImageTypes)) image.SetType(type);
  engine::Image::FillMethod method = image.fillMethod();
  if (r.ReadEnum("fillMethod", method, kFillMethods)) image.SetFillMethod(method);
  int32_t origin = 0;
  if (r.Read("fillOrigin", origin, engine::IntRange{0, 3})) image.SetFillOrigin(origin);
  // Shared by the three flags below; its initial value never reaches the image, since each setter
  // waits for its own read.
  bool on = false;
  if (r.Read("fillClockwise", on)) image.SetFillClockwise(on);
  if (r.Read("preserveAspect", on)) image.SetPreserveAspect(on);
  if (r.Read("raycastTarget", on)) image.SetRaycastTarget(on);
  float amount = 1.0f;
  if (r.Read("fillAmount", amount, kUnit)) image.SetFillAmount(amount);
}

void ReadText(const JsonReader& r, engine::Text& text) {
  std::string value;
  if (r.Read("text", value)) text.SetText(value);
  int32_t size = 0;
  if (r.Read("fontSize", size, kFontSizes)) text.SetFontSize(size);
  engine::Color colour = text.color();
  if (r.Read("color", colour)) text.SetColor(colour);
  engine::TextAnchor alignment = text.alignment();
  if (r.ReadEnum("alignment", alignment, engine::kTextAnchorNames)) text.SetAlignment(alignment);
}

void ReadCurve(const JsonReader& r, engine::AnimationCurve& curve) {
  const JsonReader object = r.Object();
  // A missing object leaves the caller's curve alone, while one that is present replaces it whole:
  // "keys": [] gives a curve without keys, not the old one.
  if (object.IsMissing()) return;
  std::vector<engine::Keyframe> keys;
  for (const JsonReader& k : object.Field("keys").Elements(kMaxCurveKeys)) {
    // A new Keyframe per element, so a field left out keeps the Keyframe default and does not
    // inherit from the previous key.
    engine::Keyframe key;
    k.Read("time", key.time);
    k.Read("value", key.value);
    k.Read("inTangent", key.inTangent);
    k.Read("outTangent", key.outTangent);
    keys.push_back(key);
  }
  curve = engine::AnimationCurve(std::move(keys));
}

engine::Image* ReadImagePart(const JsonReader& r, std::string_view key, engine::GameObject& parent) {
  const JsonReader part = r.Field(key).Object();
  if (part.IsMissing()) return nullptr;
  engine::GameObject* object = PartObject(part, PartName(key), parent);
  auto* image = object->AddComponent<engine::Image>();
  // Parts ignore raycasts by default. This must precede ReadImage, so that "raycastTarget": true
  // in the data can turn them on again.
  image->SetRaycastTarget(false);
  ReadImage(part, *image);
  return image;
}

engine::Text* ReadTextPart(const JsonReader& r, std::string_view key, engine::GameObject& parent) {
  const JsonReader part = r.Field(key).Object();
  if (part.IsMissing()) return nullptr;
  engine::GameObject* object = PartObject(part, PartName(key), parent);
  // Starting look for a text part: empty, size 48, white and, through AddText's default argument,
  // centred. ReadText then replaces what the data names.
  auto* text = AddText(*object, "", 48, engine::Colors::white);
  ReadText(part, *text);
  return text;
}

void ReadSlicedFilled(const JsonReader& r, SlicedFilledImage& image) {
  std::shared_ptr<engine::Sprite> sprite;
  if (ReadSprite(r.Field("sprite"), sprite)) image.SetSprite(sprite);
  engine::Color colour = image.color();
  if (r.Read("color", colour)) image.SetColor(colour);
  SlicedFilledImage::FillDirection direction = image.fillDirection();
  if (r.ReadEnum("fillDirection", direction, kDirections)) image.SetFillDirection(direction);
  // Used for both the fill amount and the pixel multiplier; as in ReadRect, a setter runs only
  // after its own read.
  float value = 1.0f;
  if (r.Read("fillAmount", value, kUnit)) image.SetFillAmount(value);
  bool on = true;
  if (r.Read("fillCenter", on)) image.SetFillCenter(on);
  if (r.Read("raycastTarget", on)) image.SetRaycastTarget(on);
  if (r.Read("pixelsPerUnitMultiplier", value, engine::FloatRange{0.01, 100.0}))
    image.SetPixelsPerUnitMultiplier(value);
  // Read straight into the image's public field, as no setter is involved.
  r.Read("alphaHitTestMinimumThreshold", image.alphaHitTestMinimumThreshold, kUnit);
}

SlicedFilledImage* ReadSlicedFilledPart(const JsonReader& r, std::string_view key,
                                        engine::GameObject& parent) {
  const JsonReader part = r.Field(key).Object();
  if (part.IsMissing()) return nullptr;
  auto* image = PartObject(part, PartName(key), parent)->AddComponent<SlicedFilledImage>();
  // Set before the data is read, for the same reason as in ReadImagePart.
  image->SetRaycastTarget(false);
  ReadSlicedFilled(part, *image);
  return image;
}

std::shared_ptr<engine::Material> ReadMaterial(const JsonReader& field) {
  const JsonReader r = field.Object();
  if (r.IsMissing()) return nullptr;
  std::string shader;
  // Two checks for two failures: Require logs an absent shader, and Read rejects a value that is
  // not a string. Null therefore means either no material field or one without a usable shader.
  if (!Require(r, "shader") || !r.Read("shader", shader)) return nullptr;
  auto material = std::make_shared<engine::Material>(shader);
  // Property names are the keys of each group, so they are walked in the raw data.
  auto each = [&](const char* group, auto read) {
    const JsonReader values = r.Field(group).Object();
    if (values.IsMissing() || !values.Json().is_object()) return;
    for (const auto& [name, value] : values.Json().items()) read(name, values.Field(name));
  };
  each("floats", [&](const std::string& name, const JsonReader& v) {
    float f = 0.0f;
    // A value that cannot be read is left unset on the material, and the loop goes on with the
    // next property.
    if (v.Get(f)) material->SetFloat(name, f);
  });
  each("vectors", [&](const std::string& name, const JsonReader& v) {
    engine::Vector4 vec{0.0f};
    if (v.Get(vec)) material->SetVector(name, vec);
  });
  each("colors", [&](const std::string& name, const JsonReader& v) {
    engine::Color c;
    if (v.Get(c)) material->SetColor(name, c);
  });
  return material;
}

bool Require(const JsonReader& r, std::string_view key) {
  // Tests presence only: a field of the wrong type still gives true, so the caller has to check
  // its own read as well.
  const JsonReader field = r.Field(key);
  if (!field.IsMissing()) return true;
  field.Error("is missing");
  return false;
}

}  // namespace Orvane::UI::Widgets
