#include "widgets/rows/row_templates.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "widgets/rows/stage_progress_widget.h"
#include "widgets/rows/stage_progress_widget_fill_bar.h"
#include "widgets/rows/stage_progress_widget_knob.h"
#include "widgets/rows/star_progress_widget.h"
#include "widgets/templates/widget_template_reader.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kCanvasLength;
using engine::JsonRange::kSeconds;
using nlohmann::json;

constexpr engine::FloatRange kScale{0.0, 100.0};
constexpr engine::IntRange kStarCounts{0, 10};

void FillKnob(const JsonReader& r, GameObject& root) {
  auto* background = root.AddComponent<engine::Image>();
  ReadImage(r.Field("background").Object(), *background);
  engine::Image* icon = ReadImagePart(r, "icon", root);
  engine::Image* check = ReadImagePart(r, "check", root);
  auto* knob = root.AddComponent<StageProgressWidgetKnob>();
  knob->backgroundImage = background;
  knob->iconImage = icon;
  knob->checkImage = check;
  ReadSprite(r.Field("standardBackgroundSprite"), knob->standardBackgroundSprite);
  ReadSprite(r.Field("activeBackgroundSprite"), knob->activeBackgroundSprite);
}

void FillFillBar(const JsonReader& r, GameObject& root) {
  ReadImagePart(r, "background", root);
  Require(r, "fill");
  engine::Image* fill = ReadImagePart(r, "fill", root);
  root.AddComponent<StageProgressWidgetFillBar>()->fillImage = fill;
}

// Builds the named template under parent and returns its component T, or null (logged).
template <class T>
T* Make(const std::string& templateName, GameObject* parent, const char* what) {
  GameObject* object = engine::Templates::Instantiate(templateName, parent);
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (object && !component) {
    engine::Log::Error("StageProgressWidget: the {} template {} has no {}", what, templateName, what);
    engine::Destroy(object);
  }
  return component;
}

void FillStageProgress(const JsonReader& r, GameObject& root) {
  std::string knobTemplate, barTemplate;
  if (Require(r, "knob")) r.Read("knob", knobTemplate);
  if (Require(r, "fillBar")) r.Read("fillBar", barTemplate);
  auto* widget = root.AddComponent<StageProgressWidget>();
  if (!barTemplate.empty()) {
    widget->fillBarSample = Make<StageProgressWidgetFillBar>(barTemplate, &root, "fill bar");
    widget->makeFillBar = [barTemplate](GameObject* p) {
      return Make<StageProgressWidgetFillBar>(barTemplate, p, "fill bar");
    };
  }
  if (!knobTemplate.empty()) {
    widget->knobSample = Make<StageProgressWidgetKnob>(knobTemplate, &root, "knob");
    widget->makeKnob = [knobTemplate](GameObject* p) {
      return Make<StageProgressWidgetKnob>(knobTemplate, p, "knob");
    };
  }
  r.Read("knobDistance", widget->knobDistance, kCanvasLength);
  r.Read("fillBarSizeOffset", widget->fillBarSizeOffset, kCanvasLength);
  r.Read("knobAnimationDuration", widget->knobAnimationDuration, kSeconds);
  r.Read("knobAnimationStartScale", widget->knobAnimationStartScale, kScale);
  r.Read("fillBarAnimationDuration", widget->fillBarAnimationDuration, kSeconds);
}

void FillStarProgress(const JsonReader& r, GameObject& root) {
  int32_t count = 3;
  float spacing = 200.0f, rise = 0.0f;
  engine::Vector2 size{180.0f, 180.0f};
  r.Read("stars", count, kStarCounts);
  r.Read("spacing", spacing, kCanvasLength);
  r.Read("rise", rise, kCanvasLength);
  r.Read("starSize", size, kCanvasLength);
  auto* widget = root.AddComponent<StarProgressWidget>();
  // Left to right along a gentle arc: the middle star rises by `rise`.
  const float centre = static_cast<float>(count - 1) / 2.0f;
  for (int32_t i = 0; i < count; ++i) {
    const float off = centre > 0.0f ? (static_cast<float>(i) - centre) / centre : 0.0f;
    GameObject* star =
        CreateUiObject(fmt::format("Star{}", i), &root,
                       {(static_cast<float>(i) - centre) * spacing, rise * (1.0f - off * off)}, size);
    ReadImagePart(r, "background", *star);
    StarProgressWidget::StarItem item;
    item.parentTransform = star->GetComponent<engine::RectTransform>();
    item.fillImage = ReadImagePart(r, "fill", *star);
    widget->starItems.push_back(item);
  }
  r.Read("useStartAnimation", widget->useStartAnimation);
  r.Read("startAnimItemDuration", widget->startAnimItemDuration, kSeconds);
  r.Read("useFillAnimation", widget->useFillAnimation);
  r.Read("fillAnimItemDuration", widget->fillAnimItemDuration, kSeconds);
}

}  // namespace

void RegisterRowTemplates() {
  engine::Templates::RegisterBuilder("Widgets.StageKnob", WidgetBuilder("StageKnob", FillKnob));
  engine::Templates::RegisterBuilder("Widgets.StageFillBar", WidgetBuilder("StageFillBar", FillFillBar));
  engine::Templates::RegisterBuilder("Widgets.StageProgress",
                                     WidgetBuilder("StageProgress", FillStageProgress));
  engine::Templates::RegisterBuilder("Widgets.StarProgress", WidgetBuilder("StarProgress", FillStarProgress));
}

}  // namespace Orvane::UI::Widgets
