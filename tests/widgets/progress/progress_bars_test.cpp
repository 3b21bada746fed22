// The progress bars: instant and timed fills, their arrival event, the percentage text, the
// dynamic colour and the unlock widget's own material.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/material.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/progress/generic_progress_bar.h"
#include "widgets/progress/unlock_progress_shader.h"
#include "widgets/progress/unlock_progress_widget.h"

namespace {

using Orvane::UI::Widgets::FormatProgressPercent;
using Orvane::UI::Widgets::GenericProgressBar;
using Orvane::UI::Widgets::SlicedFilledImage;
using Orvane::UI::Widgets::UnlockProgressWidget;

// Checks the percentage formatter on its own, then drives bars inside the test world and compares
// what they show with hand-worked numbers. MakeBar leaves the bar, its image and its text in the
// fixture's fields; a test calls SetFill, lets world time pass and reads those fields back. Timed
// fills move as the world is stepped, so the order is build, set, step, check. The finish handler
// counts into a shared field that keeps its total until a test resets it.
TEST(ProgressPercentTest, FlooredInFloat) {
  // The float product matters for 0.29f, stored as about 0.28999999: times 100 in float it rounds
  // to 29, while in double it stays just below and would floor to 28. 0.999f gives 99.9, which
  // floors to 99%.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0.0f, "0%"}, {0.29f, "29%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1.0f, "100%"}, {0.0099f, "0%"}};
  std::string out;
  for (const Case& c : cases) {
    FormatProgressPercent(c.value, out);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

class ProgressBarsTest : public engine::testing::WorldTest {
 protected:
  // The image gets its fill amount before the bar is added, because the bar takes its first value
  // and text from the image. A second call builds another bar and points the fields at it; the
  // earlier one stays in the world.
  GenericProgressBar& MakeBar(float fill, bool timed, float speed = 1.0f) {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("Bar");
    image = world().CreateObject("Fill", root)->AddComponent<SlicedFilledImage>();
    image->SetFillAmount(fill);
    text = world().CreateObject("Text", root)->AddComponent<engine::Text>();
    bar = root->AddComponent<GenericProgressBar>();
    bar->fillImage = image;
    bar->progressText = text;
    bar->useTimedFill = timed;
    bar->timedFillSpeed = speed;
    bar->OnTimedFillFinished.Add([this] {
      ++arrivals;
      arrivedAt = engine::Time::GameTime();
    });
    return *bar;
  }

  SlicedFilledImage* image = nullptr;
  engine::Text* text = nullptr;
  GenericProgressBar* bar = nullptr;
  int arrivals = 0;
  double arrivedAt = 0;
};

TEST_F(ProgressBarsTest, TimedFillMovesAtItsSpeedAndArrivesOnce) {
  MakeBar(0.3f, true);
  EXPECT_EQ(text->text(), "30%") << "shown from the start";
  Step(0.1);
  const double start = engine::Time::GameTime();
  bar->SetFill(0.8f, false);
  std::vector<std::string> texts;
  float last = bar->FillAmount();
  // 60 frames of 0.05 s run 3 s, though 0.3 to 0.8 at speed 1 needs only 0.5 s; the rest shows
  // that the fill stays put and the event does not fire again.
  for (int i = 0; i < 60; ++i) {
    Step(0.05);
    EXPECT_GE(bar->FillAmount(), last) << "up, smoothly";
    EXPECT_LE(bar->FillAmount() - last, 0.05f + 1e-5f) << "at most speed x frame";
    last = bar->FillAmount();
    // Keeps a text only when it differs from the last one, so the list is the sequence shown: 35%,
    // 40% and so on to 80%, ten in all.
    if (texts.empty() || texts.back() != text->text()) texts.push_back(text->text());
  }
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.8f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(arrivedAt - start, 0.5, 0.05 + 1e-9);
  EXPECT_EQ(texts.front(), "35%");
  EXPECT_EQ(texts.back(), "80%");
  EXPECT_EQ(texts.size(), 10u);

  bar->SetFill(0.2f, false);
  RunSeconds(1.0, 20.0);
  EXPECT_FLOAT_EQ(bar->FillAmount(), 0.2f) << "down to a lower target";
  EXPECT_EQ(arrivals, 2);
}

TEST_F(ProgressBarsTest, SetFillCases) {
  struct Case {
    const char* name;
    float start;
    bool timed;
    float speed;
    float set;
    bool instant;
    float after;  // the fill a second later
    int arrivals;
  } cases[] = {
      {"1.5 on a full bar: clamped after the test, nothing to do", 1.0f, true, 1, 1.5f, false, 1.0f, 0},
      {"instant on a timed bar sets the target too", 0.2f, true, 1, 0.9f, true, 0.9f, 0},
      {"without timed fill: at once, no event", 0.2f, false, 1, 0.6f, false, 0.6f, 0},
      {"a timed fill without speed arrives at once", 0.2f, true, 0, 0.6f, false, 0.6f, 1},
      {"a negative value empties", 0.5f, false, 1, -2.0f, false, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bars of all the cases count into this field, so each case starts from zero.
    arrivals = 0;
    MakeBar(c.start, c.timed, c.speed);
    bar->SetFill(c.set, c.instant);
    // The second of running catches a target left behind: after the instant jump to 0.9, an old
    // target of 0.2 would pull the bar back down.
    RunSeconds(1.0, 20.0);
    EXPECT_FLOAT_EQ(bar->FillAmount(), c.after);
    EXPECT_EQ(arrivals, c.arrivals);
  }
}

TEST_F(ProgressBarsTest, SettingTheDisplayedValueDoesNotStopARunningFill) {
  MakeBar(0.0f, true, 0.5f);
  bar->SetFill(1.0f, false);
  RunSeconds(0.5, 20.0);
  const float midway = bar->FillAmount();
  ASSERT_GT(midway, 0.2f);
  // Asks for the value already on show, about 0.25, so the target of 1.0 must stand. The 0.75 left
  // takes 1.5 s at speed 0.5, inside the 2 s that follow.
  bar->SetFill(midway, false);
  RunSeconds(2.0, 20.0);
  EXPECT_EQ(bar->FillAmount(), 1.0f) << "lands on the target itself";
  EXPECT_EQ(text->text(), "100%");
  EXPECT_EQ(arrivals, 1);
}

TEST_F(ProgressBarsTest, DynamicColourFollowsTheFill) {
  MakeBar(0.0f, false);
  bar->useDynamicColoring = true;
  bar->startDynamicColor = {1, 0, 0, 1};
  bar->endDynamicColor = {0, 0, 1, 1};
  // The colour fields are set after the bar was built, so SetFill must read them as it runs. A
  // quarter of the way from red to blue is 0.75 red and 0.25 blue.
  bar->SetFill(0.25f, false);
  EXPECT_NEAR(image->color().r, 0.75f, 1e-5);
  EXPECT_NEAR(image->color().b, 0.25f, 1e-5);
}

TEST_F(ProgressBarsTest, UnlockWidgetDrivesItsOwnMaterialCopy) {
  auto shared = std::make_shared<engine::Material>(Orvane::UI::Widgets::kUnlockProgressShader);
  shared->SetFloat(UnlockProgressWidget::kProgressProperty, 0.25f);
  // A 32 x 64 sprite at (64, 0) of a 128 x 128 atlas texture.
  auto texture = std::make_shared<engine::Texture>("atlas", 128, 128);
  auto sprite = engine::Sprite::Create(texture, {64, 0, 32, 64});
  engine::Image* picture = nullptr;
  UnlockProgressWidget* widget = nullptr;
  engine::Text* percent = nullptr;
  {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("Unlock");
    picture = world().CreateObject("Picture", root)->AddComponent<engine::Image>();
    picture->SetMaterial(shared);
    picture->SetSprite(sprite);
    percent = world().CreateObject("Text", root)->AddComponent<engine::Text>();
    widget = root->AddComponent<UnlockProgressWidget>();
    widget->fillImage = picture;
    widget->progressText = percent;
    widget->useTimedFill = true;
    widget->OnTimedFillFinished.Add([this] { ++arrivals; });
  }
  EXPECT_EQ(percent->text(), "25%") << "the material's progress, shown from the start";
  ASSERT_NE(picture->material(), shared) << "the image draws with the widget's own copy";
  EXPECT_EQ(picture->material(), widget->FillImageMaterial());
  EXPECT_EQ(picture->material()->shader(), shared->shader());
  // The rectangle holds two corners in texture fractions, not a corner and a size: 64/128 = 0.5
  // and 0, then (64 + 32)/128 = 0.75 and 64/128 = 0.5.
  EXPECT_EQ(picture->material()->GetVector(UnlockProgressWidget::kSpriteRectProperty),
            engine::Vector4(0.5f, 0.0f, 0.75f, 0.5f));

  widget->SetFill(1.0f, false);
  RunSeconds(1.0, 20.0);
  EXPECT_FLOAT_EQ(widget->FillAmount(), 1.0f);
  EXPECT_EQ(arrivals, 1);
  EXPECT_FLOAT_EQ(shared->GetFloat(UnlockProgressWidget::kProgressProperty), 0.25f)
      << "the shared one is untouched";

  // A new sprite has to refresh the rectangle too: the full width, and 64/128 = 0.5 to (64 +
  // 64)/128 = 1 in height.
  widget->SetSprite(engine::Sprite::Create(texture, {0, 64, 128, 64}));
  EXPECT_EQ(picture->material()->GetVector(UnlockProgressWidget::kSpriteRectProperty),
            engine::Vector4(0.0f, 0.5f, 1.0f, 1.0f));
}

}  // namespace
