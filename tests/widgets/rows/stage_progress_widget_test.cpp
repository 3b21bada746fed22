// The stage row: its layout for odd and even counts, its re-initialisation, the stage-pass
// animation and its refusals.
#include "widgets/rows/stage_progress_widget.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/support/world_test.h"
#include "widgets/rows/stage_progress_widget_fill_bar.h"
#include "widgets/rows/stage_progress_widget_knob.h"

namespace {

using Orvane::UI::Widgets::StageProgressWidget;
using Orvane::UI::Widgets::StageProgressWidgetFillBar;
using Orvane::UI::Widgets::StageProgressWidgetKnob;

// Builds a stage row from hand-made knobs and bars and checks where it puts them, how it marks
// passed stages and how the pass animation unfolds. SetUp gives the widget one sample of each part
// and two factories, from which it grows when Initialize asks for more. Each test calls Initialize
// first, then reads the parts through the small helpers, stepping the world where an animation is
// involved. Parts are kept and hidden when a row shrinks, so what an earlier Initialize built is
// still there for a later one.
constexpr float kKnobWidth = 80.0f;
// 180 units between neighbouring knob centres, so a row of four has its knobs at -270, -90, 90 and
// 270.
constexpr float kStep = kKnobWidth + 100.0f;  // knob width + the default knob distance

std::shared_ptr<engine::Sprite> NamedSprite(const char* name) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(name, 8, 8), {0, 0, 8, 8});
  sprite->SetName(name);
  return sprite;
}

class StageProgressWidgetTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    engine::BuildScope scope(world());
    engine::GameObject* root = world().CreateObject("Stages");
    root->AddComponent<engine::RectTransform>();
    widget = root->AddComponent<StageProgressWidget>();
    widget->fillBarSample = MakeBar(root);
    widget->knobSample = MakeKnob(root);
    // The factories use the same builders as the samples, so grown parts match them. They capture
    // the fixture, which must therefore outlive any Initialize call on the widget.
    widget->makeKnob = [this](engine::GameObject* parent) { return MakeKnob(parent); };
    widget->makeFillBar = [this](engine::GameObject* parent) { return MakeBar(parent); };
  }
  StageProgressWidgetKnob* MakeKnob(engine::GameObject* parent) {
    engine::GameObject* object = world().CreateObject("Knob", parent);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({kKnobWidth, kKnobWidth});
    auto* knob = object->AddComponent<StageProgressWidgetKnob>();
    knob->backgroundImage = object->AddComponent<engine::Image>();
    knob->iconImage = world().CreateObject("Icon", object)->AddComponent<engine::Image>();
    knob->checkImage = world().CreateObject("Check", object)->AddComponent<engine::Image>();
    knob->standardBackgroundSprite = standard;
    knob->activeBackgroundSprite = active;
    return knob;
  }
  StageProgressWidgetFillBar* MakeBar(engine::GameObject* parent) {
    engine::GameObject* object = world().CreateObject("Bar", parent);
    // The row is expected to replace the width of 50 when it lays the bar out and to keep the
    // height of 12.
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({50, 12});
    auto* bar = object->AddComponent<StageProgressWidgetFillBar>();
    bar->fillImage = object->AddComponent<engine::Image>();
    bar->fillImage->SetType(engine::Image::Type::Filled);
    return bar;
  }
  // The index runs over the knobs built so far, hidden ones included, not just those of the
  // current row.
  StageProgressWidgetKnob& Knob(int i) { return *widget->knobs()[size_t(i)]; }
  StageProgressWidgetFillBar& Bar(int i) { return *widget->fillBars()[size_t(i)]; }
  static float X(const engine::Behaviour& b) {
    return b.GetComponent<engine::RectTransform>()->anchoredPosition().x;
  }
  static bool Shown(const engine::Behaviour& b) { return b.gameObject().activeSelf(); }
  static bool Checked(StageProgressWidgetKnob& k) { return k.checkImage->gameObject().activeSelf(); }
  static float Fill(StageProgressWidgetFillBar& b) { return b.fillImage->fillAmount(); }

  StageProgressWidget* widget = nullptr;
  std::shared_ptr<engine::Sprite> standard = NamedSprite("standard"), active = NamedSprite("active");
};

TEST_F(StageProgressWidgetTest, LayoutCentresOddAndEvenRows) {
  struct Case {
    int count, activeIndex;
    std::vector<float> knobs, bars;  // positions in steps
  } cases[] = {
      {4, 1, {-1.5f, -0.5f, 0.5f, 1.5f}, {-1, 0, 1}},
      {3, 0, {-1, 0, 1}, {-0.5f, 0.5f}},
      {2, 0, {-0.5f, 0.5f}, {0}},
      {1, 0, {0}, {}},
  };
  // All cases run on one widget, from four stages down to one, so each later case also checks that
  // parts are reused and moved. Knob i stands at i - (count - 1) / 2 steps: for four stages the
  // first is at -1.5. A bar sits midway between its two knobs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    widget->Initialize(c.count, c.activeIndex);
    EXPECT_EQ(widget->TotalItemCount(), c.count);
    for (size_t i = 0; i < c.knobs.size(); ++i) {
      EXPECT_TRUE(Shown(Knob(int(i))));
      EXPECT_FLOAT_EQ(X(Knob(int(i))), c.knobs[i] * kStep) << "knob " << i;
    }
    for (size_t i = 0; i < c.bars.size(); ++i) {
      EXPECT_TRUE(Shown(Bar(int(i))));
      EXPECT_FLOAT_EQ(X(Bar(int(i))), c.bars[i] * kStep) << "bar " << i;
      // The gap between two knob edges is 180 - 80 = 100, so a centred bar 110 wide reaches 5
      // units under the knob on each side.
      EXPECT_EQ(Bar(int(i)).GetComponent<engine::RectTransform>()->sizeDelta(), engine::Vector2(110, 12));
    }
    if (c.bars.empty()) {
      EXPECT_FALSE(Shown(Bar(0))) << "one stage has no bar";
    }
  }
}

TEST_F(StageProgressWidgetTest, PassedStagesShowChecksAndFullBars) {
  widget->Initialize(4, 1);
  EXPECT_EQ(widget->ActiveItemIndex(), 1);
  EXPECT_TRUE(Checked(Knob(0)));
  // A passed stage goes back to the standard background and is told apart by its check; just the
  // current stage has the active one.
  EXPECT_EQ(Knob(0).backgroundImage->sprite(), standard);
  EXPECT_FALSE(Checked(Knob(1)));
  EXPECT_EQ(Knob(1).backgroundImage->sprite(), active);
  EXPECT_EQ(Knob(2).backgroundImage->sprite(), standard);
  EXPECT_EQ(Fill(Bar(0)), 1.0f);
  EXPECT_EQ(Fill(Bar(1)), 0.0f);
  EXPECT_EQ(Fill(Bar(2)), 0.0f);

  // A smaller row hides what it does not use; nothing is destroyed.
  widget->Initialize(5, 0);
  // An active index equal to the count is valid and means that no stage is left. The row of five
  // built before leaves five knobs and four bars, of which three and two are now in use.
  widget->Initialize(3, 3);
  EXPECT_EQ(widget->knobs().size(), 5u);
  EXPECT_EQ(widget->fillBars().size(), 4u);
  EXPECT_FALSE(Shown(Knob(3)));
  EXPECT_FALSE(Shown(Knob(4)));
  EXPECT_FALSE(Shown(Bar(2)));
  EXPECT_FALSE(Shown(Bar(3)));
  EXPECT_EQ(widget->ActiveItemIndex(), 3) << "all passed";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Checked(Knob(i)));

  // This overload takes the stage count from the list, so a null entry still makes a stage, one
  // without an icon.
  widget->Initialize({NamedSprite("a"), nullptr, NamedSprite("c")}, 0);
  EXPECT_EQ(Knob(0).iconImage->sprite()->name(), "a");
  EXPECT_FALSE(Knob(1).iconImage->gameObject().activeSelf()) << "no icon hides it";
  EXPECT_TRUE(Knob(2).iconImage->gameObject().activeSelf());
}

TEST_F(StageProgressWidgetTest, PassingAStagePlaysTheCheckThenTheBarThenMovesOn) {
  widget->Initialize(3, 0);
  Step();
  int finished = 0;
  const double start = engine::Time::GameTime();
  widget->PlayStagePassAnimation([&] { ++finished; });
  engine::Image& check = *Knob(0).checkImage;
  // The starting pose, three times the size and fully clear, must be in place as soon as the call
  // returns, before any frame has run.
  EXPECT_TRUE(check.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(check.transform().localScale().x, 3.0f);
  EXPECT_FLOAT_EQ(check.color().a, 0.0f);
  RunSeconds(0.15);
  EXPECT_NEAR(check.transform().localScale().x, 2.0f, 0.1) << "halfway from 3 to 1";
  EXPECT_NEAR(check.color().a, 0.5f, 0.05f);
  EXPECT_EQ(Fill(Bar(0)), 0.0f) << "the bar waits for the check";
  // Now 0.55 s in: the check took the first 0.3 s, so the bar is 0.25 s into its 0.5 s, about half
  // full.
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(check.transform().localScale().x, 1.0f);
  EXPECT_GT(Fill(Bar(0)), 0.3f);
  EXPECT_LT(Fill(Bar(0)), 0.7f);
  EXPECT_EQ(widget->ActiveItemIndex(), 0);
  ASSERT_TRUE(harness.RunUntil([&] { return finished > 0; }, 1.0));
  EXPECT_NEAR(engine::Time::GameTime() - start, 0.8, 2.0 / 60.0);
  EXPECT_EQ(Fill(Bar(0)), 1.0f);
  // The index moves on only when the bar is full; it was still 0 halfway through.
  EXPECT_EQ(widget->ActiveItemIndex(), 1);
  EXPECT_EQ(Knob(1).backgroundImage->sprite(), active);
  // Initialize would give a passed knob the standard background; the animation leaves it as it
  // was.
  EXPECT_EQ(Knob(0).backgroundImage->sprite(), active) << "the passed knob keeps the active look";
  RunSeconds(1.0);
  EXPECT_EQ(finished, 1);

  // The last stage plays only its check and stays the active index.
  widget->PlayStagePassAnimation([&] { ++finished; });
  RunSeconds(1.0);
  // The run before this one passed stage 1 and made stage 2 the last and current one. Its check
  // takes 0.3 s, so the limit of 0.5 s leaves no room for another 0.5 s of bar.
  widget->PlayStagePassAnimation([&] { ++finished; });
  ASSERT_TRUE(harness.RunUntil([&] { return finished == 3; }, 0.5)) << "no bar after the last stage";
  EXPECT_EQ(widget->ActiveItemIndex(), 2);
}

TEST_F(StageProgressWidgetTest, RefusalsAreLoggedAndChangeNothing) {
  widget->Initialize(0, 0);
  EXPECT_TRUE(log().Contains(StageProgressWidget::kItemCountError));
  EXPECT_EQ(widget->TotalItemCount(), 0);
  // Naming the vector type selects the sprite overload; a bare {} could also be read as a count of
  // zero.
  widget->Initialize(std::vector<std::shared_ptr<engine::Sprite>>{}, 0);
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
  widget->PlayStagePassAnimation([] { FAIL() << "no stage to pass"; });
  EXPECT_TRUE(log().Contains(StageProgressWidget::kAllPassedError));

  widget->Initialize(2, 0);
  int first = 0, second = 0;
  widget->PlayStagePassAnimation([&] { ++first; });
  widget->PlayStagePassAnimation([&] { ++second; });
  EXPECT_TRUE(log().Contains(StageProgressWidget::kAnimationRunningError));
  RunSeconds(1.5);
  EXPECT_EQ(first, 1) << "the running animation keeps its callback";
  EXPECT_EQ(second, 0);

  widget->Initialize(1, 1);
  // The log still holds the same error from the earlier refusal, so the proof here is that the
  // callback stays silent through the run at the end of the test.
  widget->PlayStagePassAnimation([] { FAIL() << "every stage is passed"; });
  widget->SetItemIcon(7, NamedSprite("x"));
  EXPECT_TRUE(log().ContainsSubstring("no knob 7"));
  RunSeconds(0.5);
}

}  // namespace
