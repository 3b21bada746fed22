// The game-clock countdowns: formats, the whole-second display, the finish and the warning pulse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"
#include "widgets/countdown/countdown_clock_widget.h"
#include "widgets/countdown/countdown_text_widget.h"
#include "widgets/countdown/game_clock_countdown_widget.h"

namespace {

using engine::Color;
using Orvane::UI::Widgets::CountdownClockWidget;
using Orvane::UI::Widgets::CountdownTextWidget;
using Orvane::UI::Widgets::FormatCountdownSeconds;

// Tests the countdowns that run on game time, first the number formatter alone and then the clock
// and text widgets in a stepped world. MakeClock and MakeText set colours, scale and format before
// the widget wakes, because the warning pulse starts from and returns to that look. Both store the
// text they create in the same fixture member, so a later call replaces it. The tests start a
// countdown, step frames, and compare the display with the time left worked out from the game
// clock.
const Color kWhite{1, 1, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

// The digit counts pad but do not cut: 125 in the two-digit format stays 125, and 3600 s in the
// last format is 60:00, as minutes do not roll over into hours. A format outside 0 to 4 gives an
// empty text.
TEST(CountdownFormatTest, TheFiveFormatsAreMinimumsNeverCuts) {
  struct Case {
    int32_t format, seconds;
    const char* text;
  } cases[] = {
      {0, 7, "7"},      {0, 75, "75"},       {0, 0, "0"},       {1, 7, "07"},    {1, 125, "125"},
      {1, 0, "00"},     {2, 7, "007"},       {2, 1234, "1234"}, {3, 65, "1:05"}, {3, 7, "0:07"},
      {3, 125, "2:05"}, {3, 0, "0:00"},      {4, 65, "01:05"},  {4, 7, "00:07"}, {4, 3600, "60:00"},
      {4, 0, "00:00"},  {4, 6000, "100:00"}, {5, 7, ""},        {-1, 7, ""},
  };
  // One string serves all cases and starts with old content, so the formatter has to replace it,
  // even when the result is empty.
  std::string out = "stale";
  for (const Case& c : cases) {
    FormatCountdownSeconds(c.format, c.seconds, out);
    EXPECT_EQ(out, c.text) << "format " << c.format << ", " << c.seconds << " s";
  }
}

class CountdownWidgetsTest : public engine::testing::WorldTest {
 protected:
  // Quarter steps also land on the quarter and half seconds where the pulse has its known values.
  static constexpr double kDt = 0.25;  // exact in binary: game times hit whole and half seconds

  CountdownClockWidget& MakeClock(CountdownClockWidget::TimerFormat format, bool warning) {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("Clock");
    fill = world().CreateObject("Fill", root)->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetColor(kGreen);
    text = world().CreateObject("Text", root)->AddComponent<engine::Text>();
    text->SetColor(kWhite);
    auto* clock = root->AddComponent<CountdownClockWidget>();
    clock->fillImage = fill;
    clock->timerText = text;
    clock->timerFormat = format;
    clock->useWarning = warning;
    clock->warningColor = kRed;
    return *clock;
  }
  CountdownTextWidget& MakeText(CountdownTextWidget::TimerFormat format, bool warning) {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("Countdown");
    // A scale other than 1 shows that the pulse multiplies the scale the widget started with.
    root->transform().SetLocalScale({2, 2, 2});
    text = root->AddComponent<engine::Text>();
    text->SetColor(kWhite);
    auto* widget = root->AddComponent<CountdownTextWidget>();
    widget->timerFormat = format;
    widget->useWarning = warning;
    return *widget;
  }

  engine::Image* fill = nullptr;
  engine::Text* text = nullptr;
};

// The same format number is cast to each widget's own enum. For 3 and 4 the clock gives an empty
// text, while the text widget shows minutes and seconds.
TEST_F(CountdownWidgetsTest, ObjectsStartWithTheTextForZeroSeconds) {
  struct Case {
    int32_t format;
    const char* clockText;
    const char* textText;
  } cases[] = {{0, "0", "0"}, {1, "00", "00"}, {2, "000", "000"}, {3, "", "0:00"}, {4, "", "00:00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    MakeClock(static_cast<CountdownClockWidget::TimerFormat>(c.format), false);
    EXPECT_EQ(text->text(), c.clockText);
    // The fill begins empty and not full, since no countdown is running yet.
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    MakeText(static_cast<CountdownTextWidget::TimerFormat>(c.format), false);
    EXPECT_EQ(text->text(), c.textText);
  }
}

// Seconds are rounded up: with 9.7 s left the text is 10, with 2.5 s left it is 03, and 00 has to
// wait until no time is left.
TEST_F(CountdownWidgetsTest, ClockShowsCeilingSecondsEmptiesItsFillAndFinishesOnce) {
  CountdownClockWidget& clock = MakeClock(CountdownClockWidget::TimerFormat::SecondTwoDigit, false);
  int finished = 0;
  clock.OnCountdownFinished.Add([&] { ++finished; });
  Step(kDt);
  const double start = engine::Time::GameTime();
  clock.StartCountdown(10.0f);
  EXPECT_TRUE(clock.IsCountdownActive());
  EXPECT_EQ(clock.DurationInSeconds(), 10.0f);
  std::vector<std::string> shown;
  // A positive value means not recorded yet, as a real finish is at zero or below.
  double finishedAt = 1;
  // 0.3 s frames: the finish time falls between two frames.
  while (engine::Time::GameTime() - start < 11.0) {
    // The 34th frame is the first past the end, at 10.2 s, so the finish is seen with about -0.2 s
    // left.
    Step(0.3);
    const double left = 10.0 - (engine::Time::GameTime() - start);
    if (clock.IsCountdownActive()) {
      EXPECT_NEAR(clock.TimeLeft(), left, 1e-4);
    }
    EXPECT_NEAR(fill->fillAmount(), std::clamp(left / 10.0, 0.0, 1.0), 1e-4);
    // Repeats are merged, so the list holds each displayed value once and would reveal a skipped
    // or returning second.
    if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
    if (left > 2.0 && left <= 3.0) {
      EXPECT_EQ(text->text(), "03") << left;
    }
    if (left > 0.0) {
      EXPECT_NE(text->text(), "00") << left;
    }
    if (finished && finishedAt > 0) finishedAt = left;
  }
  const std::vector<std::string> expected = {"10", "09", "08", "07", "06", "05",
                                             "04", "03", "02", "01", "00"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(finished, 1);
  EXPECT_LE(finishedAt, 0.0) << "raised on the first frame at or after the finish time";
  EXPECT_GT(finishedAt, -0.3);
  EXPECT_FALSE(clock.IsCountdownActive());
  // The loop ran on to about 11 s, so this also shows that the time left stops changing at the
  // finish.
  EXPECT_NEAR(clock.TimeLeft(), finishedAt, 1e-4) << "negative past the end";
  EXPECT_EQ(clock.TimeLeftClamped(), 0.0f);
}

// Restarting drops the earlier run without reporting it as finished, and the new duration counts
// in full from the second call.
TEST_F(CountdownWidgetsTest, StartingAgainRestartsAndAZeroDurationFinishesAtOnce) {
  CountdownTextWidget& widget =
      MakeText(CountdownTextWidget::TimerFormat::MinuteMinDigitSecondTwoDigit, false);
  int finished = 0;
  widget.OnCountdownFinished.Add([&] { ++finished; });
  widget.StartCountdown(125.0f);
  Step(kDt);
  // A quarter second has passed, and the 124.75 s left round up to 125.
  EXPECT_EQ(text->text(), "2:05");
  RunSeconds(60.0, 4.0);
  // Now 64.75 s are left, which round up to 65.
  EXPECT_EQ(text->text(), "1:05");
  widget.StartCountdown(7.0f);
  Step(kDt);
  EXPECT_EQ(text->text(), "0:07") << "the restart rewrites the text at once";
  EXPECT_EQ(finished, 0);

  CountdownClockWidget& clock = MakeClock(CountdownClockWidget::TimerFormat::SecondMinDigit, false);
  int clockFinished = 0;
  clock.OnCountdownFinished.Add([&] { ++clockFinished; });
  clock.StartCountdown(0.0f);
  // MakeClock has replaced the text member, so the text check below reads the clock. One frame is
  // enough for the empty countdown to finish.
  Step(kDt);
  EXPECT_EQ(clockFinished, 1);
  EXPECT_EQ(fill->fillAmount(), 0.0f) << "no 0/0 in the fill";
  EXPECT_EQ(text->text(), "0");
}

// The expected values fit a pulse of |sin(pi * left)|: 0 on whole seconds, 1 on half seconds and
// about 0.707 at the quarters. It mixes the resting colour towards red, so at 2.75 s the green
// fill becomes (p, 1 - p, 0), and it enlarges the scale by up to 40 percent, from 2 to 2.8.
TEST_F(CountdownWidgetsTest, WarningPulsesOncePerSecondAndEndsInTheWarningColour) {
  CountdownClockWidget& clock = MakeClock(CountdownClockWidget::TimerFormat::SecondMinDigit, true);
  CountdownTextWidget& widget = MakeText(CountdownTextWidget::TimerFormat::SecondMinDigit, true);
  engine::Text* widgetText = text;
  Step(kDt);
  const double start = engine::Time::GameTime();
  clock.StartCountdown(10.0f);
  widget.StartCountdown(10.0f);
  constexpr float p = 0.7071068f;  // the pulse a quarter second off a whole second
  struct Case {
    double left;
    Color text, fill;
    float scale;  // the text widget's, from its captured 2
  } cases[] = {
      {3.5, kWhite, kGreen, 2.0f},  // above the warning duration
      {3.0, kWhite, kGreen, 2.0f},  // the pulse starts at 3 exactly, at its low point
      {2.75, {1, 1 - p, 1 - p, 1}, {p, 1 - p, 0, 1}, 2.0f + 0.8f * p},
      {2.5, kRed, kRed, 2.8f},      // full warning at half seconds
      {2.0, kWhite, kGreen, 2.0f},  // back on whole seconds
      {0.0, kRed, kRed, 2.0f},      // the last refresh: warning colour, captured scale
  };
  // The channel differences are summed with alpha left out, so the tolerance covers red, green and
  // blue together.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 1e-3f;
  };
  // The cases have to stay in falling order of time left, because the loop can step forward but
  // not back.
  for (const Case& c : cases) {
    while (10.0 - (engine::Time::GameTime() - start) > c.left + 1e-9) Step(kDt);
    SCOPED_TRACE(c.left);
    EXPECT_TRUE(near(text->color(), c.text)) << "clock text";
    EXPECT_TRUE(near(widgetText->color(), c.text)) << "text widget";
    EXPECT_TRUE(near(fill->color(), c.fill)) << "clock fill";
    EXPECT_NEAR(widget.transform().localScale().x, c.scale, 1e-4);
  }
  // A further second after the end would expose a pulse that went on running.
  RunSeconds(1.0, 4.0);
  EXPECT_EQ(widgetText->color(), kRed) << "stays in the warning colour once finished";
  EXPECT_EQ(fill->color(), kRed);
}

}  // namespace
