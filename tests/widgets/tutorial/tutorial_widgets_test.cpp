// The gesture hints: cycle lengths, where the hand is at the phases of each gesture, angles in
// degrees, a restart from the first step after hiding, the ring under the fingertip, and the
// figure eight on the game clock.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_test.h"
#include "widgets/tutorial/tutorial_drag_drop_widget.h"
#include "widgets/tutorial/tutorial_eight_widget.h"
#include "widgets/tutorial/tutorial_hold_widget.h"
#include "widgets/tutorial/tutorial_slider_widget.h"
#include "widgets/tutorial/tutorial_swipe_widget.h"
#include "widgets/tutorial/tutorial_tap_widget.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;
using engine::Vector3;

// Fixture for the hint tests: SetUp makes a canvas, Make hangs a hint with two 100 by 100 images
// under it, and the small readers take the hand's position, its scale and the ring's alpha from
// those images. The tests read the clock right after Make, before any Step, and count their phase
// times from there.
class TutorialWidgetsTest : public engine::testing::WorldTest {
 public:
  void SetUp() override {
    canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
  }
  // A hint with its hand and ring, configured by setup before it is shown.
  template <class T>
  T* Make(std::function<void(T&)> setup = {}) {
    // Stays open until the return, so the images are assigned and setup has run before the scope
    // ends.
    engine::BuildScope scope(world());
    GameObject* object = world().CreateObject("Hint", canvas);
    object->AddComponent<engine::RectTransform>();
    auto image = [&](const char* name) {
      GameObject* child = world().CreateObject(name, object);
      child->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
      return child->AddComponent<engine::Image>();
    };
    engine::Image* hand = image("Hand");
    engine::Image* ring = image("Ring");
    T* hint = object->AddComponent<T>();
    hint->handImage = hand;
    hint->tapImage = ring;
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call.
    if (setup) setup(*hint);
    return hint;
  }
  static Vector3 HandAt(const TutorialWidget& t) { return t.handImage->transform().localPosition(); }
  static float HandScale(const TutorialWidget& t) { return t.handImage->transform().localScale().x; }
  static float RingAlpha(const TutorialWidget& t) { return t.tapImage->color().a; }
  // Runs until t seconds after the hint was shown.
  void RunTo(double shownAt, double t) {
    while (engine::Time::GameTime() < shownAt + t) Step(1.0 / 120.0);
  }

  GameObject* canvas = nullptr;
};

TEST_F(TutorialWidgetsTest, OneCycleOfEachHintLastsWhatItsStepsAddUpTo) {
  struct Case {
    const char* name;
    // Returns the base pointer, so hints of different types fit in one table.
    std::function<TutorialWidget*(TutorialWidgetsTest&)> make;
    float cycle;
  } cases[] = {
      {"tap", [](TutorialWidgetsTest& t) { return t.Make<TutorialTapWidget>(); }, 2.0f},
      {"hold", [](TutorialWidgetsTest& t) { return t.Make<TutorialHoldWidget>(); }, 3.75f},
      {"swipe", [](TutorialWidgetsTest& t) { return t.Make<TutorialSwipeWidget>(); }, 1.5f},
      {"slider", [](TutorialWidgetsTest& t) { return t.Make<TutorialSliderWidget>(); }, 3.5f},
      {"drag and drop", [](TutorialWidgetsTest& t) { return t.Make<TutorialDragDropWidget>(); }, 2.5f},
      {"tap, 1 s press",
       [](TutorialWidgetsTest& t) {
         return t.Make<TutorialTapWidget>([](TutorialTapWidget& w) { w.animationTime = 1.0f; });
       },
       2.5f},
      {"hold, 4 s hold",
       [](TutorialWidgetsTest& t) {
         return t.Make<TutorialHoldWidget>([](TutorialHoldWidget& w) { w.holdAnimationTime = 4.0f; });
       },
       5.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialWidget* hint = c.make(*this);
    EXPECT_NEAR(hint->tutorialSequence().Duration(), c.cycle, 1e-5f);
    EXPECT_TRUE(hint->tutorialSequence().IsPlaying());
    EXPECT_TRUE(std::isinf(hint->tutorialSequence().Duration(true))) << "repeats for ever";
  }
}

TEST_F(TutorialWidgetsTest, TheHandFollowsEachGestureAtItsPhases) {
  struct Phase {
    // Seconds since the hint was shown. Keep them ascending within a case: RunTo only steps
    // forward and returns at once for a time already passed.
    double t;
    Vector3 hand;
  };
  struct Case {
    const char* name;
    std::function<TutorialWidget*(TutorialWidgetsTest&)> make;
    std::vector<Phase> phases;
  } cases[] = {
      {"swipe up (90 degrees)",
       [](TutorialWidgetsTest& t) {
         // Angles turn from +x towards +y: 400 units at 90 degrees end at (400 cos 90, 400 sin 90)
         // = (0, 400), expected just before the 1.5 s cycle is over.
         return t.Make<TutorialSwipeWidget>([](TutorialSwipeWidget& w) { w.swipeAngle = 90; });
       },
       {{0.7, {0, 0, 0}}, {1.49, {0, 400, 0}}}},
      {"swipe left (180 degrees)",
       [](TutorialWidgetsTest& t) {
         return t.Make<TutorialSwipeWidget>([](TutorialSwipeWidget& w) { w.swipeAngle = 180; });
       },
       {{1.49, {-400, 0, 0}}}},
      {"slider 400 along x",
       [](TutorialWidgetsTest& t) { return t.Make<TutorialSliderWidget>(); },
       {{1.25, {0, 0, 0}}, {1.7, {-200, 0, 0}}, {2.6, {200, 0, 0}}, {3.05, {0, 0, 0}}, {3.45, {0, 0, 0}}}},
      {"slider 400 at 90 degrees",
       [](TutorialWidgetsTest& t) {
         // The track is centred on the origin, so a length of 400 runs from -200 to 200; at 90
         // degrees the same two ends lie on y.
         return t.Make<TutorialSliderWidget>([](TutorialSliderWidget& w) { w.slideAngle = 90; });
       },
       {{1.7, {0, -200, 0}}, {2.6, {0, 200, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialWidget* hint = c.make(*this);
    const double shown = engine::Time::GameTime();
    for (const Phase& p : c.phases) {
      // RunTo overshoots by less than one 1/120 s step, so 1.49 becomes at most about 1.498 and
      // still falls inside the 1.5 s swipe cycle.
      RunTo(shown, p.t);
      SCOPED_TRACE(p.t);
      EXPECT_NEAR(HandAt(*hint).x, p.hand.x, 4.0f);
      EXPECT_NEAR(HandAt(*hint).y, p.hand.y, 4.0f);
      // Hand and ring are children of the same hint object, so their local positions compare
      // directly.
      EXPECT_EQ(hint->tapImage->transform().localPosition(), HandAt(*hint))
          << "the ring sits under the fingertip";
    }
    // Hidden before the next case, so that a finished hint does not go on animating beside the one
    // being measured.
    hint->gameObject().SetActive(false);
  }
}

TEST_F(TutorialWidgetsTest, DragDropGoesToTheTargetAndStartsAgainFromTheOrigin) {
  GameObject* target = world().CreateObject("Target", canvas);
  target->AddComponent<engine::RectTransform>()->SetAnchoredPosition({300, -150});
  auto* hint = Make<TutorialDragDropWidget>(
      [&](TutorialDragDropWidget& w) { w.dropTarget = target->GetComponent<engine::RectTransform>(); });
  const double shown = engine::Time::GameTime();
  RunTo(shown, 2.04);  // after the move (0.175 + 0.25 + 0.075 + 1.5), before the release
  EXPECT_NEAR(HandAt(*hint).x, 300, 2);
  EXPECT_NEAR(HandAt(*hint).y, -150, 2);
  EXPECT_NEAR(HandScale(*hint), 0.8f, 0.01f) << "still pressed";
  RunTo(shown, 2.55);  // the next cycle
  // The cycle is 2.5 s, so this is about 0.05 s into the second one: the hand must have jumped
  // back to the origin, unpressed, instead of staying at the target.
  EXPECT_NEAR(HandAt(*hint).x, 0, 1e-3f);
  EXPECT_NEAR(HandScale(*hint), 1.0f, 0.01f);
}

TEST_F(TutorialWidgetsTest, TapAndHoldPressAndFlashTheRing) {
  auto* tap = Make<TutorialTapWidget>();
  double shown = engine::Time::GameTime();
  RunTo(shown, 1.0);
  EXPECT_EQ(HandScale(*tap), 1.0f);
  EXPECT_EQ(RingAlpha(*tap), 0.0f) << "the pause";
  // This time and the next one bracket the lift: full press just before it, the ring near full
  // alpha just after. A change to the tap's timings moves both.
  RunTo(shown, 1.74);
  EXPECT_NEAR(HandScale(*tap), 0.8f, 0.01f) << "pressed";
  RunTo(shown, 1.77);
  EXPECT_GT(RingAlpha(*tap), 0.9f) << "the ring flashes as the finger lifts";
  RunTo(shown, 1.99);
  EXPECT_LT(RingAlpha(*tap), 0.2f);
  EXPECT_GT(tap->tapImage->transform().localScale().x, 1.8f) << "and spreads";
  tap->gameObject().SetActive(false);

  auto* hold = Make<TutorialHoldWidget>();
  shown = engine::Time::GameTime();
  float most = 0.0f;
  // Counts the upward turns of the ring's alpha, not the samples that rise: 0, 0.3, 0.6, 0.4, 0.5
  // gives 2, one at 0.3 and one at 0.5. A sample equal to the one before also ends a rise.
  int rises = 0;
  float last = 0.0f;
  bool rising = false;
  // Stops 0.25 s before the 3.75 s cycle ends, so the hand is still down when its scale is checked
  // below.
  while (engine::Time::GameTime() < shown + 3.5) {
    Step(1.0 / 120.0);
    const float a = RingAlpha(*hold);
    if (a > last && !rising) ++rises;
    rising = a > last;
    last = a;
    most = std::max(most, a);
  }
  // The peak can fall between two samples, so the highest one seen may be slightly under 1.
  EXPECT_NEAR(most, 1.0f, 0.02f);
  EXPECT_EQ(rises, 2) << "the ring pulses in and out twice during the hold";
  EXPECT_NEAR(HandScale(*hold), 0.8f, 0.01f) << "held down to the end of the hold";
  RunTo(shown, 3.74);
  EXPECT_NEAR(HandScale(*hold), 1.0f, 0.01f) << "lifted after the hold";
}

TEST_F(TutorialWidgetsTest, HidingMidCycleAndShowingAgainRestartsFromTheFirstStep) {
  auto* swipe = Make<TutorialSwipeWidget>();
  const double shown = engine::Time::GameTime();
  RunTo(shown, 1.2);
  // Fatal on failure, because the reset checked below would prove nothing if the hand had not left
  // the origin.
  ASSERT_GT(HandAt(*swipe).x, 50) << "mid-swipe";
  swipe->gameObject().SetActive(false);
  EXPECT_TRUE(swipe->tutorialSequence().IsNull());
  Step();
  swipe->gameObject().SetActive(true);
  // No Step lies between showing and these checks, so the reset has to happen inside
  // SetActive(true).
  EXPECT_EQ(HandAt(*swipe), Vector3(0.0f)) << "back at the reset position";
  EXPECT_EQ(HandScale(*swipe), 1.0f);
  EXPECT_EQ(swipe->handImage->color().a, 0.0f);
  // A new start time, since the restarted cycle counts from the second showing.
  const double again = engine::Time::GameTime();
  RunTo(again, 0.4);
  EXPECT_EQ(HandAt(*swipe), Vector3(0.0f)) << "the pause comes first again";
  EXPECT_EQ(swipe->handImage->color().a, 1.0f);

  // The tap hint keeps the hand where it was placed.
  auto* tap = Make<TutorialTapWidget>();
  tap->gameObject().SetActive(false);
  tap->handImage->transform().SetLocalPosition({40, 60, 0});
  tap->gameObject().SetActive(true);
  // Late enough to pass the press and the lift, so the whole gesture has had its chance to move
  // the hand.
  RunTo(engine::Time::GameTime(), 1.8);
  EXPECT_EQ(HandAt(*tap), Vector3(40, 60, 0));
}

TEST_F(TutorialWidgetsTest, FigureEightFollowsTheGameClock) {
  auto* eight = Make<TutorialEightWidget>();
  struct Case {
    float factor;
    float x, y;
  } cases[] = {{0.0f, 0, 0}, {0.25f, 200, 0}, {0.5f, 0, 0}, {0.75f, -200, 0}, {0.125f, 141.42f, -70}};
  for (const Case& c : cases) {
    // The expected points fit x = 200 sin(2 pi f) and y = -70 sin(4 pi f): f = 0.125 gives 200 sin
    // 45 = 141.42 and -70 sin 90 = -70.
    const engine::Vector2 p = eight->SampleFromEightShape(c.factor);
    EXPECT_NEAR(p.x, c.x, 0.01f) << c.factor;
    EXPECT_NEAR(p.y, c.y, 0.01f) << c.factor;
  }
  // Placed before the hint is hidden and shown again, because the depth is picked up on showing
  // and Make has already shown it once.
  eight->handImage->transform().SetLocalPosition({0, 0, 5});
  eight->gameObject().SetActive(false);
  eight->gameObject().SetActive(true);                      // remembers the depth
  while (engine::Time::GameTime() < 0.5) Step(1.0 / 64.0);  // f = 0.25 of a 2 s figure
  // The phase comes from the game clock itself, not from the time of showing: with a 2 s period x
  // is 200 sin(pi t), which is 200 at t = 0.5. The 1/64 s step is exact in binary, so adding it up
  // brings no rounding error.
  EXPECT_NEAR(HandAt(*eight).x, 200 * std::sin(engine::Time::GameTime() * 3.14159265), 0.05f);
  EXPECT_NEAR(HandAt(*eight).x, 200, 0.5f);
  EXPECT_EQ(HandAt(*eight).z, 5.0f);
  // A zero period cannot be divided by, so the hint must fall back to the centre, keep its depth
  // of 5 and log no error.
  eight->animationTime = 0.0f;
  Step();
  EXPECT_EQ(HandAt(*eight), Vector3(0, 0, 5)) << "no period: the hand holds at the centre";
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

}  // namespace
