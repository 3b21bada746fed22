// The hint, button, feedback, joystick and currency templates: every shipped one builds its widget
// wired to its parts with the authored values, and bad data is an error naming the file and the
// field, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"
#include "widgets/buttons/generic_button.h"
#include "widgets/buttons/image_toggle.h"
#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/rewarded_button.h"
#include "widgets/buttons/upgrade_button.h"
#include "widgets/currency/currency_hud_widget.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/feedback/accuracy_mechanic_widget.h"
#include "widgets/feedback/animated_text_widget.h"
#include "widgets/feedback/emoji_feedback_widget.h"
#include "widgets/feedback/image_sequence_widget.h"
#include "widgets/feedback/japanese_sun_pop.h"
#include "widgets/joystick/virtual_joystick_widget.h"
#include "widgets/tutorial/tutorial_drag_drop_widget.h"
#include "widgets/tutorial/tutorial_eight_widget.h"
#include "widgets/tutorial/tutorial_hold_widget.h"
#include "widgets/tutorial/tutorial_slider_widget.h"
#include "widgets/tutorial/tutorial_swipe_widget.h"
#include "widgets/tutorial/tutorial_tap_widget.h"
#include "widgets/widget_templates.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;

// Builds widgets from template files and checks the result from two sides: shipped files must give
// fully wired widgets without a logged problem, and broken files must give a widget plus a line
// that says what is wrong. Both tests are tables run by one loop, which clears the log,
// instantiates a template by name and then looks at the widget and the log. SetUp registers the
// widget templates first, since a file only names its kind and needs a builder for it. The numbers
// in the first table repeat the shipped files, so a change to such a file has to be made here as
// well.
class FamilyTemplatesTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override { RegisterWidgetTemplates(); }
  // Warnings count as well as errors, so a shipped template that merely warns fails its case.
  size_t Problems() { return log().Count(engine::LogType::Error) + log().Count(engine::LogType::Warning); }
};

// A hint's hand and ring are its own parts, the hand drawn over the ring.
template <class Hint>
void ExpectHintParts(GameObject& o) {
  // Works for any hint type with handImage and tapImage members. Both are checked before use, and
  // a failed check leaves just this helper, not the test that called it.
  auto* hint = o.GetComponent<Hint>();
  ASSERT_TRUE(hint && hint->handImage && hint->tapImage);
  EXPECT_EQ(hint->handImage->sprite()->name(), "Hand");
  // Siblings are drawn in order, so the higher index ends up on top.
  EXPECT_GT(hint->handImage->gameObject().transform().GetSiblingIndex(),
            hint->tapImage->gameObject().transform().GetSiblingIndex());
}

TEST_F(FamilyTemplatesTest, ShippedTemplatesBuildTheirWidgetsWiredToTheirParts) {
  struct Case {
    const char* resource;
    std::function<void(GameObject&)> check;
  } cases[] = {
      {"Widgets/Tutorial/TutorialTap", [](GameObject& o) { ExpectHintParts<TutorialTapWidget>(o); }},
      {"Widgets/Tutorial/TutorialHold", [](GameObject& o) { ExpectHintParts<TutorialHoldWidget>(o); }},
      {"Widgets/Tutorial/TutorialSwipe", [](GameObject& o) { ExpectHintParts<TutorialSwipeWidget>(o); }},
      {"Widgets/Tutorial/TutorialSlider", [](GameObject& o) { ExpectHintParts<TutorialSliderWidget>(o); }},
      {"Widgets/Tutorial/TutorialEight", [](GameObject& o) { ExpectHintParts<TutorialEightWidget>(o); }},
      {"Widgets/Tutorial/TutorialDragDrop",
       [](GameObject& o) {
         ExpectHintParts<TutorialDragDropWidget>(o);
         auto* w = o.GetComponent<TutorialDragDropWidget>();
         ASSERT_TRUE(w->dropTarget);
         // The position is relative to the target's anchor, as the template gives it.
         EXPECT_EQ(w->dropTarget->anchoredPosition(), engine::Vector2(180, -60));
         EXPECT_FLOAT_EQ(w->moveAnimationTime, 1.5f);
       }},
      {"Widgets/Buttons/GenericButton",
       [](GameObject& o) {
         auto* w = o.GetComponent<GenericButton>();
         ASSERT_NE(w, nullptr);
         EXPECT_TRUE(o.GetComponent<engine::Image>()->raycastTarget()) << "the button takes the taps";
       }},
      {"Widgets/Buttons/ImageToggle",
       [](GameObject& o) {
         auto* w = o.GetComponent<ImageToggle>();
         ASSERT_TRUE(w && w->spriteState.selectedSprite);
       }},
      {"Widgets/Buttons/RewardedButton",
       [](GameObject& o) {
         ASSERT_NE(o.GetComponent<RewardedButton>(), nullptr);
         auto* shine = o.GetComponent<ShinyEffectForUGUI>();
         ASSERT_NE(shine, nullptr);
         EXPECT_FLOAT_EQ(shine->width(), 0.3f);
         EXPECT_FLOAT_EQ(shine->rotation(), 110.0f);
       }},
      {"Widgets/Buttons/NoThanksButton",
       [](GameObject& o) {
         auto* w = o.GetComponent<NoThanksButton>();
         ASSERT_TRUE(w && w->parentCanvasGroup);
         // Alpha 0 together with playFadeInOnEnable off means that enabling the button does not
         // reveal it; a caller has to start the fade.
         EXPECT_EQ(w->parentCanvasGroup->alpha(), 0.0f) << "hidden until PlayFadeIn";
         EXPECT_FALSE(w->playFadeInOnEnable);
       }},
      {"Widgets/Buttons/UpgradeButton",
       [](GameObject& o) {
         auto* w = o.GetComponent<UpgradeButton>();
         // The chain stops at the first null, so the reads below are reached only when the button,
         // both texts and both icons are wired.
         ASSERT_TRUE(w && w->button && w->titleText && w->currencyText && w->upgradeIconImage &&
                     w->currencyIconImage);
         EXPECT_EQ(w->titleText->text(), "SPEED");
         EXPECT_EQ(w->currencyText->text(), "250");
         EXPECT_EQ(w->currencyIconImage->sprite()->name(), "Coin");
         ASSERT_TRUE(w->upgradeIconDisabledSprite && w->currencyIconDisabledSprite);
       }},
      {"Widgets/Feedback/EmojiFeedback",
       [](GameObject& o) {
         auto* w = o.GetComponent<EmojiFeedbackWidget>();
         ASSERT_NE(w, nullptr);
         EXPECT_EQ(w->positiveEmojis.size(), 2u);
         EXPECT_EQ(w->negativeEmojis.size(), 2u);
       }},
      {"Widgets/Feedback/JapaneseSunPop",
       [](GameObject& o) {
         auto* w = o.GetComponent<JapaneseSunPop>();
         ASSERT_NE(w, nullptr);
         EXPECT_EQ(w->sunImages.size(), 2u);
         EXPECT_FLOAT_EQ(w->popDuration, 0.3f);
       }},
      {"Widgets/Feedback/ImageSequence",
       [](GameObject& o) {
         auto* w = o.GetComponent<ImageSequenceWidget>();
         ASSERT_NE(w, nullptr);
         // The size is asserted, not just expected, because the next line reads the entry at index
         // 3.
         ASSERT_EQ(w->spriteSet.size(), 4u);
         EXPECT_EQ(w->spriteSet[3]->name(), "Go");
         EXPECT_EQ(w->framesPerSecond, 2);
       }},
      {"Widgets/Feedback/AnimatedText",
       [](GameObject& o) {
         auto* w = o.GetComponent<AnimatedTextWidget>();
         ASSERT_NE(w, nullptr);
         EXPECT_FLOAT_EQ(w->timePerCharacter, 0.08f);
         EXPECT_TRUE(w->loop);
       }},
      {"Widgets/Feedback/AccuracyMechanic",
       [](GameObject& o) {
         auto* w = o.GetComponent<AccuracyMechanicWidget>();
         ASSERT_TRUE(w && w->gradientColorImage && w->pinImage);
         EXPECT_FLOAT_EQ(w->correctAreaWidth, 0.25f);
         EXPECT_FLOAT_EQ(w->pinLoopDuration, 2.0f);
       }},
      {"Widgets/Joystick/VirtualJoystick",
       [](GameObject& o) {
         auto* w = o.GetComponent<VirtualJoystickWidget>();
         ASSERT_TRUE(w && w->contentCanvasGroup && w->knobImage);
         EXPECT_FLOAT_EQ(w->knobMoveRadius, 105.0f);
         // Both flags are needed in the file: one lets the stick appear where the press lands, the
         // other hides it in that mode.
         EXPECT_TRUE(w->useDynamicPositioning && w->autoHideAtDynamicPositioning);
         EXPECT_TRUE(o.GetComponent<engine::Image>()->raycastTarget()) << "the area takes the presses";
       }},
      {"Widgets/Currency/CurrencyHud",
       [](GameObject& o) {
         auto* w = o.GetComponent<CurrencyHudWidget>();
         ASSERT_TRUE(w && w->currencyIconImage && w->currencyAmountText && w->particleContainer);
         EXPECT_EQ(w->groupParticleCount, 20);
         // One particle for each of the 20 in groupParticleCount must exist right after the build,
         // before any coins are played.
         EXPECT_EQ(w->particles().size(), 20u) << "the coins are made up front";
         EXPECT_FLOAT_EQ(w->particleScale, 0.6f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.resource);
    // All cases share one log, so without this a problem from one template would be counted
    // against the next.
    log().Clear();
    GameObject* widget = engine::Templates::Instantiate(c.resource);
    ASSERT_NE(widget, nullptr);
    // A failed assertion inside a check ends only that check; the loop still goes on to the log
    // and to the remaining templates.
    c.check(*widget);
    EXPECT_EQ(Problems(), 0u) << (log().entries.empty() ? "" : log().entries.front().text);
  }
}

TEST_F(FamilyTemplatesTest, BadFieldsAreErrorsNamingTheFileAndTheField) {
  engine::testing::TempDir dir;
  // From here template names are looked up in the temporary directory, which has to live until the
  // last Instantiate of the test.
  engine::Resources::SetRoot(dir.path());
  // A valid hand and ring for the hint cases, so that the field under test is the one thing wrong
  // in the file.
  const std::string parts = R"("hand": {"sprite": "Hand"}, "ring": {"sprite": "Ring"})";
  // Builds a JSON array of 33 times "Go", with a comma before each entry but the first. The name
  // itself is one the shipped sequence uses, so only the length can be refused. The test shows
  // that 33 is too many and the shipped 4 is not; it does not pin the limit between them.
  const std::string tooMany = [] {
    std::string list;
    for (int i = 0; i < 33; ++i) list += std::string(i ? ", " : "") + "\"Go\"";
    return "[" + list + "]";
  }();
  // The rows cover the different ways a field can be wrong: missing, of the wrong type, out of
  // range, too long a list, a name that is not known, and a key the template does not have. The
  // expected text also fixes how nested places are written: an entry of a list as
  // positiveEmojis[0], a member of an object as shine.width.
  struct Case {
    const char* name;
    // A string of its own, not a pointer, because some rows are put together from the pieces
    // above.
    std::string json;
    // Each expected line begins with the row's name plus .json, the file the loop writes, so the
    // two must be changed together.
    const char* expected;  // in a logged line
  } cases[] = {
      {"NoHand", R"({"template": "Widgets.TutorialTap", "ring": {"sprite": "Ring"}})",
       "NoHand.json: field 'hand'"},
      {"NoTarget", R"({"template": "Widgets.TutorialDragDrop", )" + parts + "}",
       "NoTarget.json: field 'dropTarget'"},
      {"Angle", R"({"template": "Widgets.TutorialSwipe", "swipeAngle": "left", )" + parts + "}",
       "Angle.json: field 'swipeAngle'"},
      {"LongSet", R"({"template": "Widgets.ImageSequence", "spriteSet": )" + tooMany + "}",
       "LongSet.json: field 'spriteSet': has 33 entries"},
      {"FastBook", R"({"template": "Widgets.ImageSequence", "framesPerSecond": 100000})",
       "FastBook.json: field 'framesPerSecond'"},
      {"NineRays", R"({"template": "Widgets.JapaneseSunPop", "rays": [{}, {}, {}, {}, {}, {}, {}, {}, {}]})",
       "NineRays.json: field 'rays': has 9 entries"},
      {"Mood", R"({"template": "Widgets.EmojiFeedback", "awakeFeedback": "Happy"})",
       "Mood.json: field 'awakeFeedback'"},
      {"Emoji", R"({"template": "Widgets.EmojiFeedback", "positiveEmojis": ["Smile"]})",
       "Emoji.json: field 'positiveEmojis[0]'"},
      {"Radius", R"({"template": "Widgets.VirtualJoystick", "knobMoveRadius": -5})",
       "Radius.json: field 'knobMoveRadius'"},
      {"NoIcon", R"({"template": "Widgets.CurrencyHud"})", "NoIcon.json: field 'icon'"},
      {"Crowd",
       R"({"template": "Widgets.CurrencyHud", "icon": {"sprite": "Coin"}, "groupParticleCount": 100000})",
       "Crowd.json: field 'groupParticleCount'"},
      {"Zone", R"({"template": "Widgets.AccuracyMechanic", "correctAreaWidth": 2})",
       "Zone.json: field 'correctAreaWidth'"},
      {"Shine", R"({"template": "Widgets.RewardedButton", "shine": {"width": -1}})",
       "Shine.json: field 'shine.width'"},
      {"Misspelt", R"({"template": "Widgets.NoThanksButton", "fadeDelay": 1})",
       "Misspelt.json: unknown field 'fadeDelay'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::WriteFile(dir / (std::string(c.name) + ".json"), c.json);
    log().Clear();
    // The name is given without its extension, just as for the shipped templates.
    GameObject* widget = engine::Templates::Instantiate(c.name);
    EXPECT_NE(widget, nullptr) << "still built, with the default for that field";
    // Looks for one matching line and ignores the others, as a file this short may lack more than
    // the field under test. On failure the last logged line is printed.
    EXPECT_TRUE(log().ContainsSubstring(c.expected))
        << (log().entries.empty() ? "nothing logged" : log().entries.back().text);
  }
}

}  // namespace
