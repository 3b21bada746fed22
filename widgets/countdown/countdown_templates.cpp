/*
 * Turns JSON templates into countdown widgets. RegisterCountdownTemplates ties a template name to
 * a fill function, and that function puts graphics and a widget component on the root object and
 * then copies JSON fields into the widget's public members. The two clock faces share BuildFace,
 * and the two widgets with a warning share ReadWarning. The functions keep no state between
 * builds, so what one template sets stays on its own root.
 */
#include "widgets/countdown/countdown_templates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/countdown/countdown_clock_widget.h"
#include "widgets/countdown/countdown_image_widget.h"
#include "widgets/countdown/countdown_real_clock_widget.h"
#include "widgets/countdown/countdown_text_widget.h"
#include "widgets/templates/widget_template_reader.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kSeconds;
using engine::JsonRange::kUnit;
using nlohmann::json;

constexpr size_t kMaxNumberSprites = 100;
// The range for scale factors, used for both the text's warningScale and the image's endScale.
constexpr engine::FloatRange kScale{0.0, 100.0};

// The JSON names of the formats. Each widget has its own enum type and so its own table; the clock
// takes the three formats in plain seconds, while the text also takes the two with minutes.
constexpr std::pair<const char*, CountdownClockWidget::TimerFormat> kClockFormats[] = {
    {"SecondMinDigit", CountdownClockWidget::TimerFormat::SecondMinDigit},
    {"SecondTwoDigit", CountdownClockWidget::TimerFormat::SecondTwoDigit},
    {"SecondThreeDigit", CountdownClockWidget::TimerFormat::SecondThreeDigit}};
constexpr std::pair<const char*, CountdownTextWidget::TimerFormat> kTextFormats[] = {
    {"SecondMinDigit", CountdownTextWidget::TimerFormat::SecondMinDigit},
    {"SecondTwoDigit", CountdownTextWidget::TimerFormat::SecondTwoDigit},
    {"SecondThreeDigit", CountdownTextWidget::TimerFormat::SecondThreeDigit},
    {"MinuteMinDigitSecondTwoDigit", CountdownTextWidget::TimerFormat::MinuteMinDigitSecondTwoDigit},
    {"MinuteTwoDigitSecondTwoDigit", CountdownTextWidget::TimerFormat::MinuteTwoDigitSecondTwoDigit}};

// The warning settings both game-clock countdowns have.
template <class Widget>
void ReadWarning(const JsonReader& r, Widget& widget) {
  r.Read("useWarning", widget.useWarning);
  r.Read("warningDuration", widget.warningDuration, kSeconds);
  r.Read("warningColor", widget.warningColor);
}

// A clock face: a background, a track under the fill, the fill image and a text over it, for both
// clock widgets.
template <class Widget>
Widget& BuildFace(const JsonReader& r, GameObject& root) {
  // The parts are read from back to front, so keep this order when adding one. The widget comes
  // last, when the fill and text it refers to have been read.
  ReadImagePart(r, "background", root);
  ReadImagePart(r, "track", root);
  engine::Image* fill = ReadImagePart(r, "fill", root);
  engine::Text* text = ReadTextPart(r, "text", root);
  auto* widget = root.AddComponent<Widget>();
  widget->fillImage = fill;
  widget->timerText = text;
  return *widget;
}

// BuildFace has already linked the images and text, so only the settings particular to this widget
// remain to be read.
void FillClock(const JsonReader& r, GameObject& root) {
  auto* clock = &BuildFace<CountdownClockWidget>(r, root);
  r.ReadEnum("timerFormat", clock->timerFormat, kClockFormats);
  ReadWarning(r, *clock);
}

void FillText(const JsonReader& r, GameObject& root) {
  // The text goes on the root itself and before the widget, because CountdownTextWidget::Awake
  // fetches it from its own object and records its colour as the one to return to after a warning.
  ReadText(r.Field("text").Object(), *AddText(root, "", 96, engine::Colors::white));
  auto* widget = root.AddComponent<CountdownTextWidget>();
  r.ReadEnum("timerFormat", widget->timerFormat, kTextFormats);
  ReadWarning(r, *widget);
  r.Read("warningScale", widget->warningScale, kScale);
}

// This widget has no format or warning fields, so the face is all there is to build and the
// returned reference is not needed.
void FillRealClock(const JsonReader& r, GameObject& root) { BuildFace<CountdownRealClockWidget>(r, root); }

void FillImage(const JsonReader& r, GameObject& root) {
  auto* image = root.AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  ReadImage(r.Field("image").Object(), *image);
  auto* widget = root.AddComponent<CountdownImageWidget>();
  if (Require(r, "numberSprites"))
    for (const JsonReader& name : r.Field("numberSprites").Elements(kMaxNumberSprites)) {
      std::shared_ptr<engine::Sprite> sprite;
      // A name whose sprite can't be read is skipped and leaves no gap: if the second of three
      // fails, the third ends up at index 1. Code that indexes numberSprites can't assume it is as
      // long as the JSON list.
      if (ReadSprite(name, sprite)) widget->numberSprites.push_back(std::move(sprite));
    }
  ReadSprite(r.Field("finalSprite"), widget->finalSprite);
  ReadCurve(r.Field("scaleAnimationCurve"), widget->scaleAnimationCurve);
  ReadCurve(r.Field("alphaAnimationCurve"), widget->alphaAnimationCurve);
  r.Read("endScale", widget->endScale, kScale);
  r.Read("endAlpha", widget->endAlpha, kUnit);
  r.Read("numberDuration", widget->numberDuration, kSeconds);
  r.Read("finalSpriteDuration", widget->finalSpriteDuration, kSeconds);
}

}  // namespace

// Each widget name appears twice, with the "Widgets." prefix for the registry and without it for
// WidgetBuilder; change both together when renaming.
void RegisterCountdownTemplates() {
  engine::Templates::RegisterBuilder("Widgets.CountdownClock", WidgetBuilder("CountdownClock", FillClock));
  engine::Templates::RegisterBuilder("Widgets.CountdownText", WidgetBuilder("CountdownText", FillText));
  engine::Templates::RegisterBuilder("Widgets.CountdownRealClock",
                                     WidgetBuilder("CountdownRealClock", FillRealClock));
  engine::Templates::RegisterBuilder("Widgets.CountdownImage", WidgetBuilder("CountdownImage", FillImage));
}

}  // namespace Orvane::UI::Widgets
