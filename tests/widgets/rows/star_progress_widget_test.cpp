// The star row: pop-in and fill timings, the earned count's clamp and when OnPlayFinished fires.
#include "widgets/rows/star_progress_widget.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/world_test.h"

namespace {

using Orvane::UI::Widgets::StarProgressWidget;

// Plays a star row and checks when the stars pop in, which ones fill and the moment the finish
// event arrives. Make builds the row with the two animations switched on or off; Play notes the
// start time and hands over the earned count, and the event handler records the time passed since
// then. The tests step the world in between and read fills and alphas through the helpers. A row
// must be made before Play or any helper is used.
class StarProgressWidgetTest : public engine::testing::WorldTest {
 protected:
  StarProgressWidget& Make(int stars, bool popIn, bool fillIn) {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("Stars");
    widget = root->AddComponent<StarProgressWidget>();
    widget->useStartAnimation = popIn;
    widget->useFillAnimation = fillIn;
    for (int i = 0; i < stars; ++i) {
      engine::GameObject* star = world().CreateObject("Star", root);
      // The item's canvasGroup is left unset here, yet AlphaOf reads through it, so the widget has
      // to supply one before the first alpha is read.
      StarProgressWidget::StarItem item;
      item.parentTransform = star->AddComponent<engine::RectTransform>();
      item.fillImage = world().CreateObject("Fill", star)->AddComponent<engine::Image>();
      item.fillImage->SetType(engine::Image::Type::Filled);
      // Starting full makes the reset visible: the widget itself must bring the fill down to zero.
      item.fillImage->SetFillAmount(1.0f);
      widget->starItems.push_back(item);
    }
    widget->OnPlayFinished.Add([this] {
      ++finished;
      finishedAt = engine::Time::GameTime() - start;
    });
    return *widget;
  }
  void Play(int count) {
    // Taken before the widget's Play, so that an event raised inside that call is still measured
    // from the right start.
    start = engine::Time::GameTime();
    widget->Play(count);
  }
  float FillOf(int i) const { return widget->starItems[size_t(i)].fillImage->fillAmount(); }
  float AlphaOf(int i) const { return widget->starItems[size_t(i)].canvasGroup->alpha(); }
  // Counts only stars at exactly 1, so one left partly filled is not counted.
  int FilledCount() const {
    int n = 0;
    for (size_t i = 0; i < widget->starItems.size(); ++i) n += FillOf(int(i)) == 1.0f;
    return n;
  }

  StarProgressWidget* widget = nullptr;
  double start = 0;
  int finished = 0;
  std::optional<double> finishedAt;
};

TEST_F(StarProgressWidgetTest, StarsPopInThenTheEarnedOnesFill) {
  Make(3, true, true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(FillOf(i), 0.0f) << "reset empty";
    EXPECT_EQ(AlphaOf(i), 0.0f) << "and hidden, as the start animation is on";
  }
  Step();
  Play(2);
  engine::Transform& third = widget->starItems[2].parentTransform->transform();
  // Three pops in 0.6 s are 0.2 s each, so the third star starts at 0.4 s. At 0.39 s it must still
  // hold its starting pose, twice the size and turned by 60 degrees; 0.25 s later it is done.
  RunSeconds(0.39);
  EXPECT_EQ(AlphaOf(0), 1.0f) << "the first star has popped in";
  EXPECT_EQ(AlphaOf(2), 0.0f) << "the third waits for its turn";
  EXPECT_FLOAT_EQ(third.localScale().x, 2.0f);
  EXPECT_NEAR(engine::EulerAngles(third.localRotation()).z, 60.0f, 1e-3);
  RunSeconds(0.25);
  EXPECT_FLOAT_EQ(third.localScale().x, 1.0f);
  EXPECT_NEAR(engine::EulerAngles(third.localRotation()).z, 0.0f, 1e-3);
  EXPECT_EQ(AlphaOf(2), 1.0f);
  ASSERT_TRUE(harness.RunUntil([&] { return finished > 0; }, 3.0));
  // 0.6 s of pops, then two fills 0.75 s apart of 0.75 s each.
  EXPECT_NEAR(*finishedAt, 0.6 + 1.5, 3.0 / 60.0);
  EXPECT_EQ(FilledCount(), 2);
  EXPECT_EQ(FillOf(2), 0.0f);
  RunSeconds(1.0);
  EXPECT_EQ(finished, 1);
}

TEST_F(StarProgressWidgetTest, PlayFinishesWhenTheResultIsShown) {
  struct Case {
    const char* name;
    int stars;
    bool start, fill;
    int earned;
    double at;  // seconds after Play
    int filled;
  } cases[] = {
      {"no animation: at once", 3, false, false, 2, 0.0, 2},
      {"more earned than stars counts as all", 3, false, false, 5, 0.0, 3},
      {"fewer than none counts as none", 3, false, false, -1, 0.0, 0},
      {"fill only", 3, false, true, 3, 2.25, 3},
      {"fill only, none earned: no star carries it, so at once", 3, false, true, 0, 0.0, 0},
      {"pop-in only: the earned stars are full from the start", 3, true, false, 1, 0.6, 1},
      {"pop-in and fill, none earned: after the pops", 3, true, true, 0, 0.6, 0},
      {"no stars at all, pop-in on", 0, true, true, 2, 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = 0;
    finishedAt.reset();
    Make(c.stars, c.start, c.fill);
    Step();
    Play(c.earned);
    // The result is not needed: the assertion that follows fails both when the event never came
    // and when it came twice.
    harness.RunUntil([&] { return finished > 0; }, 4.0);
    ASSERT_EQ(finished, 1);
    // Fills run one after another, so three earned stars take 3 x 0.75 = 2.25 s. The margin is
    // three frames at 60 a second.
    EXPECT_NEAR(*finishedAt, c.at, 3.0 / 60.0);
    EXPECT_EQ(FilledCount(), c.filled);
  }
}

}  // namespace
