#pragma once
// Reading the parts of a widget template through the engine's checked JSON reader. A part is an
// object that builds one child of the widget: its rectangle (stretched over the widget unless it
// names "anchorMin", "anchorMax", "pivot", "position" or "size") and its graphic:
//   image: {"sprite": a WidgetSprites name, "color", "type": "Simple" | "Sliced" | "Filled",
//           "fillMethod": "Horizontal" | "Vertical" | "Radial90" | "Radial180" | "Radial360",
//           "fillOrigin": 0..3, "fillClockwise", "fillAmount": 0..1, "preserveAspect",
//           "raycastTarget"}
//   text:  {"text", "fontSize": 1..1000, "color", "alignment": "MiddleCenter", ...}
// Errors name the file and the field and keep the default, as the reader does everywhere.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/json_reader.h"
#include "engine/data/templates.h"

namespace engine {
class AnimationCurve;
class GameObject;
class Image;
class Material;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class SlicedFilledImage;

// A template builder for a widget: reads the root (ReadWidgetRoot), lets fill add the widget's
// parts and component to it, then warns about every key nobody read.
using WidgetFill = void (*)(const engine::JsonReader& r, engine::GameObject& root);
engine::TemplateBuilder WidgetBuilder(std::string defaultName, WidgetFill fill);
// The widget's root: named by "name" (else defaultName), its rectangle from the data.
engine::GameObject* ReadWidgetRoot(const engine::JsonReader& r, std::string_view defaultName,
                                   engine::GameObject* parent);
void ReadRect(const engine::JsonReader& r, engine::RectTransform& rect);
// A WidgetSprites name; an unknown one is an error and leaves out as it was.
bool ReadSprite(const engine::JsonReader& field, std::shared_ptr<engine::Sprite>& out);
void ReadImage(const engine::JsonReader& r, engine::Image& image);
void ReadText(const engine::JsonReader& r, engine::Text& text);
// {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}, at most 64 keys.
void ReadCurve(const engine::JsonReader& r, engine::AnimationCurve& curve);

// A child of parent built from the part at field key (an image part when it is present).
engine::Image* ReadImagePart(const engine::JsonReader& r, std::string_view key, engine::GameObject& parent);
engine::Text* ReadTextPart(const engine::JsonReader& r, std::string_view key, engine::GameObject& parent);
SlicedFilledImage* ReadSlicedFilledPart(const engine::JsonReader& r, std::string_view key,
                                        engine::GameObject& parent);
// {"sprite", "color", "fillDirection": "Right" | "Left" | "Up" | "Down", "fillAmount", "fillCenter",
//  "raycastTarget", "pixelsPerUnitMultiplier", "alphaHitTestMinimumThreshold"}
void ReadSlicedFilled(const engine::JsonReader& r, SlicedFilledImage& image);
// {"shader": a name, "floats": {"_Name": 1}, "vectors": {"_Name": [x, y, z, w]},
//  "colors": {"_Name": "#RRGGBB"}}: a new material, or null when the field is absent.
std::shared_ptr<engine::Material> ReadMaterial(const engine::JsonReader& field);
// Logs "is missing" for a field the widget cannot do without; false then.
bool Require(const engine::JsonReader& r, std::string_view key);

}  // namespace Orvane::UI::Widgets
