/*
 * Builds two progress widgets from JSON: a bar with a sliced fill, and an unlock picture drawn
 * with a material. Each fill function adds the visual parts to a given root, then the component,
 * and connects the two before reading the options. WidgetBuilder wraps these functions into
 * builders, which RegisterProgressTemplates registers by name.
 */
#include "widgets/progress/progress_templates.h"

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/progress/generic_progress_bar.h"
#include "widgets/progress/unlock_progress_shader.h"
#include "widgets/progress/unlock_progress_widget.h"
#include "widgets/templates/widget_template_reader.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using nlohmann::json;

constexpr engine::FloatRange kSpeed{0.0, 1000.0};  // fill units per second

// A template because it serves two component types; all it needs of Bar is the two members with
// these names.
template <class Bar>
void ReadTimedFill(const JsonReader& r, Bar& bar) {
  r.Read("useTimedFill", bar.useTimedFill);
  r.Read("timedFillSpeed", bar.timedFillSpeed, kSpeed);
}

void FillProgressBar(const JsonReader& r, GameObject& root) {
  ReadImagePart(r, "background", root);
  Require(r, "fill");
  SlicedFilledImage* fill = ReadSlicedFilledPart(r, "fill", root);
  engine::Text* text = ReadTextPart(r, "progressText", root);
  auto* bar = root.AddComponent<GenericProgressBar>();
  // Either pointer may be null: the bar tests both before use, and without a fill image its
  // FillAmount is 0.
  bar->fillImage = fill;
  bar->progressText = text;
  r.Read("useDynamicColoring", bar->useDynamicColoring);
  // Both colours are read even when dynamic colouring is off, but the bar applies them only while
  // the flag is on.
  r.Read("startDynamicColor", bar->startDynamicColor);
  r.Read("endDynamicColor", bar->endDynamicColor);
  ReadTimedFill(r, *bar);
}

void FillUnlockProgress(const JsonReader& r, GameObject& root) {
  ReadImagePart(r, "background", root);
  Require(r, "picture");
  engine::Image* picture = ReadImagePart(r, "picture", root);
  if (picture) {
    auto material = ReadMaterial(r.Field("material"));
    // A material from the data takes precedence. Otherwise each widget gets a new material of its
    // own with the unlock shader, so a value set on one does not show on another.
    picture->SetMaterial(material ? material : std::make_shared<engine::Material>(kUnlockProgressShader));
  }
  engine::Text* text = ReadTextPart(r, "progressText", root);
  auto* widget = root.AddComponent<UnlockProgressWidget>();
  widget->fillImage = picture;
  widget->progressText = text;
  ReadTimedFill(r, *widget);
}

}  // namespace

void RegisterProgressTemplates() {
  engine::Templates::RegisterBuilder("Widgets.ProgressBar", WidgetBuilder("ProgressBar", FillProgressBar));
  engine::Templates::RegisterBuilder("Widgets.UnlockProgress",
                                     WidgetBuilder("UnlockProgress", FillUnlockProgress));
}

}  // namespace Orvane::UI::Widgets
