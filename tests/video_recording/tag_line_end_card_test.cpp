/*
 * Checks the two overlays that carry text: the tag line and the end card. The tag line tests
 * replace the font loader with one that records the requested names, so the choice of font can be
 * checked without font files. The end card tests run the clock to chosen moments and read the
 * card's transparency, touch blocking and scales there. Both reach their widgets through the
 * recorder's numbered features, which exist only once a recorder has been made and stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/video_recording/recorder_fixture.h"
#include "video_recording/end_card/end_card_component.h"
#include "video_recording/end_card/standard_end_card_widget.h"
#include "video_recording/tag_line/tag_line_component.h"
#include "video_recording/tag_line/tag_line_widget.h"

namespace Orvane::Creative::VideoRecording::testing {
namespace {

using nlohmann::json;

class TagLineTest : public RecorderTest {
 protected:
  // The loader has to be in place before a recorder starts, as that is when the font is requested.
  // It returns a fixed-metric font for whatever name it gets.
  TagLineTest() {
    engine::Font::InstallLoader([this](std::string_view name) -> std::shared_ptr<engine::Font> {
      opened.emplace_back(name);
      return std::make_shared<engine::FixedMetricFont>();
    });
  }
  // Names in the order requested. Tests compare the whole list, so an extra or repeated load fails
  // them as well as a wrong one.
  std::vector<std::string> opened;
};

TEST_F(TagLineTest, TheOverlayShowsTheSettingsTextFontAndColours) {
  WriteSettings({{"enableTagLine", true},
                 {"tagLineText", "Stop on red!"},
                 {"tagLineFont", "Calibri"},
                 {"tagLineTextColor", "#FF0000"},
                 {"tagLineBackgroundColor", "#0000FF80"}});
  MakeRecorder();
  Step();
  TagLineWidget* widget = Feature<TagLineComponent>(0)->tagLineWidget();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->tagLineText->text(), "Stop on red!");
  EXPECT_EQ(widget->tagLineText->color(), engine::Color(1, 0, 0, 1));
  // The trailing 80 in the colour is hex for 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(widget->backgroundImage->color().a, 128.0f / 255.0f, 1e-6);
  EXPECT_EQ(opened, std::vector<std::string>{"Fonts/Calibri"});
  EXPECT_EQ(widget->gameObject().parent(), &CreativeVideoRecording::Instance()->gameObject());
}

TEST_F(TagLineTest, AFontOutsideTheEnumerationUsesArial) {
  // The number 12 is no known font; the fallback shows up as the path that the settings give for
  // Arial.
  WriteSettings({{"enableTagLine", true}, {"tagLineFont", 12}});
  MakeRecorder();
  Step();
  EXPECT_EQ(opened, std::vector<std::string>{"Fonts/Arial"});
}

class EndCardTest : public RecorderTest {
 protected:
  // Null when feature 4 is missing or shows another kind of card. Alpha dereferences the result,
  // so check it first.
  StandardEndCardWidget* Card() {
    auto* feature = Feature<EndCardComponent>(4);
    return feature ? dynamic_cast<StandardEndCardWidget*>(feature->endCardWidget()) : nullptr;
  }
  float Alpha() { return engine::CanvasGroup::EffectiveAlpha(Card()->gameObject()); }
};

TEST_F(EndCardTest, ItWaitsTransparentThenPlaysOnceAtTheShowTime) {
  WriteSettings({{"enableEndCard", true},
                 {"endCardShowTime", 1.0},
                 {"endCardPlayButtonText", "GET IT"},
                 {"endCardPlayButtonColor", "#00FF00"},
                 {"endCardBackgroundColor", json::array({0, 0, 0, 0.5})},
                 {"endCardBackgroundBlur", 7}});
  auto icon = std::make_shared<engine::Texture>("Icon", 8, 8);
  {
    // The icon is authored on the recorder before it wakes.
    engine::BuildScope scope(world());
    MakeRecorder()->gameIcon = icon;
  }
  Step();
  StandardEndCardWidget* card = Card();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(card->gameIconImage->texture(), icon);
  EXPECT_EQ(card->playNowButtonText->text(), "GET IT");
  EXPECT_EQ(card->playNowButtonImage->color(), engine::Color(0, 1, 0, 1));
  // Blur and background colour reach the card as material properties, not as the image's own
  // colour. The 0.5 is the fourth entry of the colour array.
  const auto& material = card->backgroundImage->material();
  ASSERT_NE(material, nullptr);
  EXPECT_FLOAT_EQ(material->GetFloat(StandardEndCardWidget::kRadiusProperty), 7.0f);
  EXPECT_FLOAT_EQ(material->GetColor(StandardEndCardWidget::kColorProperty).a, 0.5f);

  // Together with the starting step this stays short of the 1.0 s show time; the further 0.2 s
  // crosses it.
  RunSeconds(0.9);
  EXPECT_FALSE(card->IsPlaying());
  EXPECT_FALSE(engine::CanvasGroup::EffectiveBlocksRaycasts(card->gameObject())) << "touches reach the game";
  RunSeconds(0.2);
  EXPECT_TRUE(card->IsPlaying());
  EXPECT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(engine::CanvasGroup::EffectiveBlocksRaycasts(card->gameObject()));
}

TEST_F(EndCardTest, TheIconPopsAndRisesAndTheButtonGrowsInThenPulses) {
  WriteSettings({{"enableEndCard", true}, {"endCardShowTime", 0.0}});
  MakeRecorder();
  Step();  // starts the recorder
  StandardEndCardWidget* card = Card();
  ASSERT_NE(card, nullptr);
  engine::Transform& icon = card->gameIconImage->gameObject().transform();
  engine::Transform& button = card->playNowButtonImage->gameObject().transform();
  // Taken as the base for the rise, so it has to be read before the animation has moved the icon
  // noticeably.
  const float iconY = icon.localPosition().y;
  ASSERT_TRUE(card->IsPlaying());  // the frame that starts the recorder plays the card
  EXPECT_LT(button.localScale().x, 0.01f);
  RunSeconds(0.5);
  // Half a second in, the icon is near the peak of its pop while the button has not begun to grow.
  EXPECT_NEAR(icon.localScale().x, 1.25f, 0.05f);
  EXPECT_LT(button.localScale().x, 0.01f);
  RunSeconds(0.85);  // 1.35 s: the icon is done, the button half grown
  EXPECT_NEAR(icon.localScale().x, 1.0f, 1e-3);
  EXPECT_NEAR(icon.localPosition().y, iconY + StandardEndCardWidget::kIconRise, 0.5f);
  EXPECT_GT(button.localScale().x, 0.3f);
  EXPECT_LT(button.localScale().x, 1.0f);
  RunSeconds(0.65);  // 2 s: pulsing above 1
  EXPECT_GT(button.localScale().x, 1.05f);
  RunSeconds(1.0);  // 3 s: on its way back down
  // The pulse swings above 1 and never below it, so a value under 1 here would mean the button
  // shrank past its resting size.
  EXPECT_LT(button.localScale().x, 1.15f);
  EXPECT_GE(button.localScale().x, 1.0f);
}

TEST_F(EndCardTest, ItsTimeCountsFromTheAppStartNotTheRecorders) {
  WriteSettings({{"enableEndCard", true}, {"endCardShowTime", 2.0}});
  // Three seconds pass before the recorder exists. Counted from the recorder, a show time of 2 s
  // would not come until second 5, and the check after one step would fail.
  RunSeconds(3.0);
  MakeRecorder();
  Step();  // the recorder starts and, the time being past, plays the card at once
  EXPECT_TRUE(Card()->IsPlaying());
}

}  // namespace
}  // namespace Orvane::Creative::VideoRecording::testing
