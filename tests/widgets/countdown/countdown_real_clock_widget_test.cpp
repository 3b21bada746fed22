// The wall-clock countdown with a fake clock: its once-a-minute refresh, its "hh:mm" text and fill.
#include "widgets/countdown/countdown_real_clock_widget.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"

namespace {

using engine::TimeSpan;
using Orvane::UI::Widgets::CountdownRealClockWidget;

class CountdownRealClockWidgetTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("RealClock");
    fill = world().CreateObject("Fill", root)->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillAmount(0.7f);
    text = world().CreateObject("Text", root)->AddComponent<engine::Text>();
    text->SetText("stale");
    widget = root->AddComponent<CountdownRealClockWidget>();
    widget->fillImage = fill;
    widget->timerText = text;
    widget->OnCountdownFinished.Add([this] { ++finished; });
  }
  engine::DateTime Now() { return harness.wallClock().Now(); }
  // Moves the wall clock on and runs a frame.
  void Advance(double seconds) {
    harness.wallClock().Advance(seconds);
    Step();
  }

  engine::Image* fill = nullptr;
  engine::Text* text = nullptr;
  CountdownRealClockWidget* widget = nullptr;
  int finished = 0;
};

TEST_F(CountdownRealClockWidgetTest, RefreshesOnEachNewMinuteAcrossAnHour) {
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_EQ(fill->fillAmount(), 0.0f);
  EXPECT_FALSE(widget->IsCountdownActive());

  widget->StartCountdown(Now().AddSeconds(3600 + 30), TimeSpan::FromHours(2));
  EXPECT_TRUE(widget->IsCountdownActive());
  struct Case {
    double advance;  // wall-clock seconds before the frame
    const char* text;
    float fill;  // the remaining share of two hours at the last refresh
  } cases[] = {
      {0, "01:00", 3630.0f / 7200},
      {20, "01:00", 3630.0f / 7200},  // 01:00:10 left: the same whole minute, nothing changes
      {15, "00:59", 3595.0f / 7200},  // 59:55 left: across the hour
      {50, "00:59", 3595.0f / 7200},
      {10, "00:58", 3535.0f / 7200},
  };
  for (const Case& c : cases) {
    Advance(c.advance);
    SCOPED_TRACE(c.advance);
    EXPECT_EQ(text->text(), c.text);
    EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-5);
  }
  EXPECT_EQ(finished, 0);
  Advance(3535);
  EXPECT_EQ(finished, 0) << "exactly at the end time nothing is negative yet";
  Advance(0.5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_EQ(fill->fillAmount(), 0.0f);
  EXPECT_FALSE(widget->IsCountdownActive());
  Advance(60);
  EXPECT_EQ(finished, 1) << "once";
}

TEST_F(CountdownRealClockWidgetTest, UnderAMinuteKeepsZeroAndDaysAreNotShown) {
  widget->StartCountdown(Now().AddSeconds(45), TimeSpan::FromMinutes(1));
  for (int i = 0; i < 4; ++i) {
    Advance(10);
    EXPECT_EQ(text->text(), "00:00") << "the minute count never leaves the first zero";
    EXPECT_EQ(fill->fillAmount(), 0.0f);
  }
  Advance(10);
  EXPECT_EQ(finished, 1);

  // 1 day, 2 hours and 5 minutes: only the hours component shows; the fill is clamped.
  widget->StartCountdown(Now().AddSeconds(26 * 3600 + 5 * 60 + 1), TimeSpan::FromHours(24));
  Advance(0);
  EXPECT_EQ(text->text(), "02:05");
  EXPECT_EQ(fill->fillAmount(), 1.0f);
  // A zero period shows an empty fill, not a division by zero.
  widget->StartCountdown(Now().AddSeconds(600), TimeSpan::Zero());
  Advance(60);
  EXPECT_EQ(text->text(), "00:09");
  EXPECT_EQ(fill->fillAmount(), 0.0f);
}

}  // namespace
