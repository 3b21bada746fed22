// The sprite countdown: its stages, its pop, its final sprite and when it reports the finish.
#include "widgets/countdown/countdown_image_widget.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/support/world_test.h"

namespace {

using Orvane::UI::Widgets::CountdownImageWidget;

// Steps the sprite countdown in small frames and turns what it shows into a string that can be
// compared, such as Three Two One Go hidden. Make builds the widget and its sprites before it
// wakes, Start notes the game time and begins the countdown, and RunSequence steps until the
// object hides. They must run in that order, since Start and RunSequence work on the widget made
// last. The listener added in Make measures the finish against the time noted by Start.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name, float size) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(name, 256, 256), {0, 0, size, size});
  sprite->SetName(name);
  return sprite;
}

class CountdownImageWidgetTest : public engine::testing::WorldTest {
 protected:
  // A default stage of 0.75 s is exactly 12 of these frames.
  static constexpr double kDt = 0.0625;  // exact in binary, so stage boundaries are hit exactly

  CountdownImageWidget& Make(int numbers, bool final, float numberDuration = 0.75f,
                             float finalDuration = 0.75f) {
    engine::BuildScope scope(world());
    object = world().CreateObject("ImageCountdown");
    object->AddComponent<engine::Image>();
    widget = object->AddComponent<CountdownImageWidget>();
    const char* names[] = {"One", "Two", "Three"};
    // The list runs upwards from One, so the widget has to play it from the back. The widths 100,
    // 110 and 120 let a test tell the numbers apart by size.
    for (int i = 0; i < numbers; ++i) widget->numberSprites.push_back(MakeSprite(names[i], 100.0f + 10 * i));
    if (final) widget->finalSprite = MakeSprite("Go", 200);
    widget->numberDuration = numberDuration;
    widget->finalSpriteDuration = finalDuration;
    widget->scaleAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    widget->alphaAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    widget->OnCountdownFinished.Add([this] {
      // The time of the first report is kept while the counter below goes on, so a repeated report
      // shows up in the count without moving the time.
      if (!finishedAt) finishedAt = engine::Time::GameTime() - start;
      ++finished;
    });
    return *widget;
  }
  void Start(bool waitFinal) {
    // Taken before the call, so that a finish raised during it would still be measured from this
    // start.
    start = engine::Time::GameTime();
    widget->StartCountdown(waitFinal);
  }
  // The name of the sprite shown, or "hidden".
  std::string Shown() const {
    if (!object->activeSelf()) return "hidden";
    const auto& sprite = widget->image()->sprite();
    return sprite ? sprite->name() : "none";
  }
  // Runs until the widget hides again; the sprites shown in order, one entry per change.
  std::string RunSequence(double maxSeconds = 5.0) {
    std::string sequence;
    std::string last;
    // The default limit of 5 s gives 80 frames, which ends the loop even if the widget never
    // hides.
    for (int i = 0; i < static_cast<int>(maxSeconds / kDt); ++i) {
      Step(kDt);
      // Sampling happens after each step, so a stage that begins and ends within one frame leaves
      // no entry.
      if (Shown() != last) {
        last = Shown();
        sequence += (sequence.empty() ? "" : " ") + last;
      }
      if (last == "hidden") break;
    }
    return sequence;
  }

  engine::GameObject* object = nullptr;
  CountdownImageWidget* widget = nullptr;
  double start = 0;
  std::optional<double> finishedAt;
  int finished = 0;
};

TEST_F(CountdownImageWidgetTest, HiddenUntilStartedThenCountsDownFromTheHighestNumber) {
  Make(3, true);
  EXPECT_FALSE(object->activeSelf());
  Step(kDt);
  Start(false);
  EXPECT_TRUE(object->activeSelf());
  // Three numbers and the final sprite at 0.75 s each.
  EXPECT_FLOAT_EQ(widget->CountdownTotalDuration(), 3.0f);
  EXPECT_EQ(RunSequence(), "Three Two One Go hidden");
  // The frame at exactly 3.0 s still shows the final sprite; hiding comes on a later frame, less
  // than two frames past the end.
  EXPECT_GT(engine::Time::GameTime() - start, 3.0);
  EXPECT_LT(engine::Time::GameTime() - start, 3.0 + 2 * kDt);
}

// Three numbers end at 2.25 s and the final sprite at 3.0 s, so the flag moves the report by one
// stage. Without a final sprite there is nothing to wait for, and both ends coincide at 2.25 s.
TEST_F(CountdownImageWidgetTest, FinishIsReportedWhenTheFinalSpriteShowsOrAtTheEnd) {
  struct Case {
    const char* name;
    int numbers;
    bool final, waitFinal;
    const char* sequence;
    double from, to;  // when the event fires (game seconds after the start)
  } cases[] = {
      {"final sprite, not waited for", 3, true, false, "Three Two One Go hidden", 2.25, 2.25 + kDt},
      {"final sprite, waited for", 3, true, true, "Three Two One Go hidden", 3.0, 3.0 + 2 * kDt},
      {"no final sprite: at the end whatever the flag", 3, false, false, "Three Two One hidden", 2.25,
       2.25 + 2 * kDt},
      {"no numbers: only the final sprite", 0, true, false, "Go hidden", 0.0, 2 * kDt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finishedAt.reset();
    finished = 0;
    Make(c.numbers, c.final);
    Step(kDt);
    Start(c.waitFinal);
    EXPECT_EQ(RunSequence(), c.sequence);
    // One more second after hiding gives a second report the chance to appear.
    RunSeconds(1.0);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(finishedAt.has_value());
    EXPECT_GE(*finishedAt, c.from - 1e-9);
    EXPECT_LT(*finishedAt, c.to);
  }
}

// With linear curves a stage halfway through, 0.375 s in, has scale 1 + 0.5 * 0.5 = 1.25 and alpha
// 0.5. Each new stage starts again from 1 and 1.
TEST_F(CountdownImageWidgetTest, EachStagePopsFromItsCurveStartAndTakesTheSpriteSize) {
  Make(3, true);
  widget->endScale = 1.5f;
  widget->endAlpha = 0.0f;
  Step(kDt);
  Start(false);
  struct Case {
    double at;  // seconds after the start
    const char* sprite;
    float scale, alpha, width;
  } cases[] = {
      {0.0, "Three", 1.0f, 1.0f, 120},  {0.375, "Three", 1.25f, 0.5f, 120}, {0.75, "Two", 1.0f, 1.0f, 110},
      {1.875, "One", 1.25f, 0.5f, 100}, {2.25, "Go", 1.0f, 1.0f, 200},      {2.625, "Go", 1.25f, 0.5f, 200},
  };
  for (const Case& c : cases) {
    // A zero-length frame lets the widget refresh without moving game time.
    if (c.at == 0.0) Step(0.0);  // a frame at the start itself
    while (engine::Time::GameTime() - start < c.at) Step(kDt);
    SCOPED_TRACE(c.at);
    EXPECT_EQ(Shown(), c.sprite);
    EXPECT_NEAR(object->transform().localScale().x, c.scale, 1e-3);
    EXPECT_NEAR(widget->image()->color().a, c.alpha, 1e-3);
    EXPECT_NEAR(widget->image()->rectTransform().sizeDelta().x, c.width, 1e-3) << "native size";
  }
}

TEST_F(CountdownImageWidgetTest, ZeroLengthStagesCountAsPassed) {
  Make(3, true, 0.0f, 0.0f);
  Step(kDt);
  Start(false);
  // The whole sequence fits in the first frame: the final sprite is set, reported, and hidden.
  EXPECT_EQ(RunSequence(1.0), "hidden");
  // Hiding deactivates the object but leaves its last sprite assigned, which is how the skipped
  // stage can still be seen.
  EXPECT_EQ(widget->image()->sprite(), widget->finalSprite);
  EXPECT_EQ(finished, 1);
  // The final duration stays at 0.75 s here, yet with no final sprite it must not delay the end.
  Make(2, false, 0.0f);
  finished = 0;
  Step(kDt);
  Start(false);
  EXPECT_EQ(RunSequence(1.0), "hidden");
  EXPECT_EQ(finished, 1);
}

}  // namespace
