// The widget templates: every shipped one builds its widget cleanly with the authored values, and
// a wrong, out-of-range, unknown or missing field is an error that names the file and the field.
#include "widgets/widget_templates.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"
#include "widgets/countdown/countdown_clock_widget.h"
#include "widgets/countdown/countdown_image_widget.h"
#include "widgets/countdown/countdown_real_clock_widget.h"
#include "widgets/countdown/countdown_text_widget.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/progress/generic_progress_bar.h"
#include "widgets/progress/unlock_progress_widget.h"
#include "widgets/rows/stage_progress_widget.h"
#include "widgets/rows/stage_progress_widget_fill_bar.h"
#include "widgets/rows/stage_progress_widget_knob.h"
#include "widgets/rows/star_progress_widget.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;

// Does for the countdown, progress, image and row widgets what a template has to guarantee: a
// shipped file yields a widget with its authored values and a quiet log, and a faulty one yields a
// widget and a message. Each test walks a table, clearing the log before a template is
// instantiated and reading the log afterwards. Templates must be registered before the first
// Instantiate, which SetUp takes care of. The second test moves the resource root to a directory
// of its own and writes its files there.
class WidgetTemplatesTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { RegisterWidgetTemplates(); }
  size_t Problems() { return log().Count(engine::LogType::Error) + log().Count(engine::LogType::Warning); }
};

TEST_F(WidgetTemplatesTest, ShippedTemplatesBuildTheirWidgetsWithTheAuthoredValues) {
  struct Case {
    const char* resource;
    // Gets the root object of the built widget. The checks assert each pointer before they read
    // through it.
    std::function<void(GameObject&)> check;
  } cases[] = {
      {"Widgets/Countdown/CountdownClock",
       [](GameObject& o) {
         auto* w = o.GetComponent<CountdownClockWidget>();
         ASSERT_NE(w, nullptr);
         EXPECT_TRUE(w->useWarning);
         EXPECT_EQ(w->warningColor, engine::Color::FromBytes(0xFF, 0x5A, 0x5F, 0xFF));
         ASSERT_TRUE(w->fillImage && w->timerText);
         // The clock shows its time by the fill amount, which needs an image of the Filled type.
         EXPECT_EQ(w->fillImage->type(), engine::Image::Type::Filled);
         EXPECT_EQ(w->timerText->text(), "0");
       }},
      {"Widgets/Countdown/CountdownText",
       [](GameObject& o) {
         auto* w = o.GetComponent<CountdownTextWidget>();
         ASSERT_NE(w, nullptr);
         // This format gives minutes as few digits as they need and seconds two, so zero reads
         // 0:00; the real clock below pads both and reads 00:00.
         EXPECT_EQ(w->timerFormat, CountdownTextWidget::TimerFormat::MinuteMinDigitSecondTwoDigit);
         EXPECT_EQ(o.GetComponent<engine::Text>()->text(), "0:00");
       }},
      {"Widgets/Countdown/CountdownRealClock",
       [](GameObject& o) {
         auto* w = o.GetComponent<CountdownRealClockWidget>();
         ASSERT_TRUE(w && w->timerText);
         EXPECT_EQ(w->timerText->text(), "00:00");
       }},
      {"Widgets/Countdown/CountdownImage",
       [](GameObject& o) {
         auto* w = o.GetComponent<CountdownImageWidget>();
         ASSERT_NE(w, nullptr);
         ASSERT_EQ(w->numberSprites.size(), 3u);
         // The list starts at one, not zero: entry 0 is Number1, and the sprite for the end is
         // kept apart in finalSprite.
         EXPECT_EQ(w->numberSprites[0]->name(), "Number1");
         EXPECT_EQ(w->finalSprite->name(), "Go");
         // Only the number of curve keys is compared, so a changed key value would pass here.
         EXPECT_EQ(w->scaleAnimationCurve.length(), 2);
         EXPECT_EQ(w->alphaAnimationCurve.length(), 3);
         // The root itself is inactive, yet its components can be fetched and have their values,
         // as the lines above rely on.
         EXPECT_FALSE(o.activeSelf()) << "hidden until started";
       }},
      {"Widgets/Progress/ProgressBar",
       [](GameObject& o) {
         auto* w = o.GetComponent<GenericProgressBar>();
         ASSERT_TRUE(w && w->fillImage && w->progressText);
         EXPECT_TRUE(w->useTimedFill);
         EXPECT_FLOAT_EQ(w->timedFillSpeed, 0.6f);
         // The bar's own amount and its text must agree from the start: 0.3 is shown as 30% with
         // no SetFill call.
         EXPECT_FLOAT_EQ(w->FillAmount(), 0.3f);
         EXPECT_EQ(w->progressText->text(), "30%");
       }},
      {"Widgets/Progress/UnlockProgress",
       [](GameObject& o) {
         auto* w = o.GetComponent<UnlockProgressWidget>();
         ASSERT_TRUE(w && w->fillImage);
         EXPECT_EQ(w->FillImageMaterial()->shader(), "Orvane/UI/UnlockProgress");
         EXPECT_FLOAT_EQ(w->FillAmount(), 0.25f);
         EXPECT_EQ(w->fillImage->sprite()->name(), "Gift");
       }},
      {"Widgets/Images/SlicedFilledImage",
       [](GameObject& o) {
         auto* w = o.GetComponent<SlicedFilledImage>();
         ASSERT_TRUE(w && w->sprite());
         // Without a border in the sprite there would be no slices to keep unstretched while the
         // image fills.
         EXPECT_TRUE(w->hasBorder());
         EXPECT_FLOAT_EQ(w->fillAmount(), 0.5f);
       }},
      {"Widgets/Rows/StageProgress",
       [](GameObject& o) {
         auto* w = o.GetComponent<StageProgressWidget>();
         ASSERT_TRUE(w && w->knobSample && w->fillBarSample);
         EXPECT_FLOAT_EQ(w->knobDistance, 56.0f);
         // The row is run here because the template's knob and bar makers are used only when it
         // grows. Four stages need four knobs and three bars, and the problem count at the end of
         // the loop covers what this call logs too.
         w->Initialize(4, 1);
         EXPECT_EQ(w->knobs().size(), 4u) << "more knobs built from the knob template";
         EXPECT_EQ(w->fillBars().size(), 3u);
         EXPECT_EQ(w->knobs()[1]->backgroundImage->sprite()->name(), "KnobActive");
       }},
      {"Widgets/Rows/StarProgress",
       [](GameObject& o) {
         auto* w = o.GetComponent<StarProgressWidget>();
         ASSERT_NE(w, nullptr);
         ASSERT_EQ(w->starItems.size(), 3u);
         EXPECT_TRUE(w->useStartAnimation && w->useFillAnimation);
         // Only the order of the two heights is checked, so the row can be moved or its arc
         // changed without touching the test.
         EXPECT_GT(w->starItems[1].parentTransform->anchoredPosition().y,
                   w->starItems[0].parentTransform->anchoredPosition().y)
             << "the middle star rises";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    // Keeps the problem count below to this template alone.
    log().Clear();
    GameObject* widget = engine::Templates::Instantiate(c.resource);
    ASSERT_NE(widget, nullptr);
    c.check(*widget);
    // The message prints the first logged line, which is usually nearest to the cause when one
    // problem leads to others.
    EXPECT_EQ(Problems(), 0u) << (log().entries.empty() ? "" : log().entries.front().text);
  }
}

TEST_F(WidgetTemplatesTest, BadFieldsAreErrorsNamingTheFileAndTheField) {
  engine::testing::TempDir dir;
  // Templates now come from the temporary directory, so the short names below cannot meet a
  // shipped file. The directory must outlive the loop.
  engine::Resources::SetRoot(dir.path());
  struct Case {
    const char* name;
    const char* json;
    const char* expected;  // in a logged line
    // True in each row: even a missing required part, such as the knob of a stage row, costs an
    // error and not the widget.
    bool builds;           // the widget is still built (with its default for that field)
  } cases[] = {
      {"WrongType", R"({"template": "Widgets.CountdownClock", "warningDuration": "soon"})",
       "WrongType.json: field 'warningDuration'", true},
      {"OutOfRange", R"({"template": "Widgets.ProgressBar", "fill": {}, "timedFillSpeed": -1})",
       "OutOfRange.json: field 'timedFillSpeed'", true},
      {"UnknownSprite", R"({"template": "Widgets.ProgressBar", "fill": {"sprite": "Moon"}})",
       "UnknownSprite.json: field 'fill.sprite': is not a sprite of the widget library", true},
      {"MissingNumbers", R"({"template": "Widgets.CountdownImage"})",
       "MissingNumbers.json: field 'numberSprites': is missing", true},
      {"MissingKnob", R"({"template": "Widgets.StageProgress", "fillBar": "Bar"})",
       "MissingKnob.json: field 'knob': is missing", true},
      {"UnknownFormat", R"({"template": "Widgets.CountdownText", "timerFormat": "Hours"})",
       "UnknownFormat.json: field 'timerFormat'", true},
      {"Misspelt", R"({"template": "Widgets.CountdownText", "useWarnings": true})",
       "Misspelt.json: unknown field 'useWarnings'", true},
      {"KnobWithoutKnob", R"({"template": "Widgets.StageProgress", "knob": "Bar", "fillBar": "Bar"})",
       "the knob template Bar has no knob", true},
  };
  // A valid fill bar that two rows refer to by name, so it is written once before the loop.
  // MissingKnob uses it as its bar, leaving the knob as the only gap. KnobWithoutKnob also names
  // it as the knob: the file loads, but holds no knob component, and the error then names the
  // template Bar and not a field.
  engine::testing::WriteFile(dir / "Bar.json", R"({"template": "Widgets.StageFillBar", "fill": {}})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before Instantiate, which finds the file by the same name without its extension.
    engine::testing::WriteFile(dir / (std::string(c.name) + ".json"), c.json);
    log().Clear();
    GameObject* widget = engine::Templates::Instantiate(c.name);
    EXPECT_EQ(widget != nullptr, c.builds);
    // Any logged line may match, so further messages from the same file do no harm; if none does,
    // the last line is printed to show what was logged instead.
    EXPECT_TRUE(log().ContainsSubstring(c.expected))
        << (log().entries.empty() ? "nothing logged" : log().entries.back().text);
  }
}

}  // namespace
