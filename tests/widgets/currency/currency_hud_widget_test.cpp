// The currency HUD: the reward split between the coins in integers, coins flying to the icon,
// the count-up that always reaches its target, and the ways a burst is cut short.
#include "widgets/currency/currency_hud_widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"

namespace {

using engine::GameObject;
using Orvane::UI::Widgets::CurrencyHudWidget;

// Follows a reward from the call that launches the coins to the number on screen. The HUD keeps
// two amounts: the target, which grows by a coin's share as it arrives, and the shown amount,
// which counts up to it. Make wires the HUD with listeners that count arrivals and finishes and
// note the target at each arrival. The tests then launch rewards and either let them land or cut
// them short by hiding the HUD or setting the amount.
class CurrencyHudTest : public engine::testing::WorldTest {
 protected:
  void Make(std::function<void(CurrencyHudWidget&)> setup = {}) {
    engine::BuildScope scope(world());
    GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* root = world().CreateObject("CurrencyHud", canvas);
    root->AddComponent<engine::RectTransform>()->SetAnchoredPosition({300, 800});
    GameObject* icon = world().CreateObject("Icon", root);
    icon->AddComponent<engine::RectTransform>();
    GameObject* amount = world().CreateObject("Amount", root);
    amount->AddComponent<engine::RectTransform>();
    GameObject* container = world().CreateObject("Particles", root);
    container->AddComponent<engine::RectTransform>();
    hud = root->AddComponent<CurrencyHudWidget>();
    hud->currencyIconImage = icon->AddComponent<engine::Image>();
    hud->currencyIconImage->SetSprite(
        engine::Sprite::Create(std::make_shared<engine::Texture>("coin", 64, 64), {0, 0, 64, 64}));
    hud->currencyAmountText = amount->AddComponent<engine::Text>();
    hud->particleContainer = container->AddComponent<engine::CanvasGroup>();
    hud->OnCurrencyParticleMovementFinished.Add([this] {
      ++arrivals;
      targets.push_back(hud->TargetAmount());
    });
    hud->OnCurrencyAddAnimationFinished.Add([this] { ++finishes; });
    // The hook runs last but still inside the build scope, so a test can override fields such as
    // the coin count before the HUD wakes and fills its pool.
    if (setup) setup(*hud);
  }
  // AddCurrencyWithAnimation takes a screen point, so tests turn a spot in the particle container
  // into world space first and pass it through here.
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, world);
  }
  int Active() const {
    int n = 0;
    // The pool keeps coins that are not flying, so its size does not tell how many are in the air.
    for (const auto& p : hud->particles()) n += p->IsActive();
    return n;
  }

  CurrencyHudWidget* hud = nullptr;
  int arrivals = 0, finishes = 0;
  std::vector<int32_t> targets;
};

// Coins are numbered from 1. The pattern for 7 over 20 fits the difference of running totals
// rounded up: coin 3 gets ceil(21 / 20) - ceil(14 / 20) = 2 - 1 = 1, and coin 4 gets 2 - 2 = 0.
// Such differences cancel out in the sum, so the shares add up to the whole reward.
TEST_F(CurrencyHudTest, RewardIsSplitBetweenTheCoinsExactly) {
  std::vector<int32_t> seven;
  for (int i = 1; i <= 20; ++i) seven.push_back(CurrencyHudWidget::CoinShare(7, i, 20));
  EXPECT_EQ(seven, (std::vector<int32_t>{1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(CurrencyHudWidget::CoinShare(100, i, 20), 5);
  // The cases cover rewards smaller than the coin count, a negative one, 16777217, the first whole
  // number a float cannot hold, and the largest int32, whose product with a coin number needs 64
  // bits.
  struct Case {
    int32_t amount, count;
  } cases[] = {{0, 20},        {1, 20},       {19, 20}, {21, 20},
               {16777217, 20}, {16777217, 3}, {-7, 20}, {std::numeric_limits<int32_t>::max(), 20},
               {5, 1},         {1000, 7}};
  for (const Case& c : cases) {
    int64_t sum = 0;
    for (int i = 1; i <= c.count; ++i) {
      const int32_t share = CurrencyHudWidget::CoinShare(c.amount, i, c.count);
      EXPECT_GE(std::abs(int64_t{share}), 0);
      sum += share;
    }
    EXPECT_EQ(sum, c.amount) << c.amount << " over " << c.count;
  }
}

// Each of the 20 coins carries 5 of the 100, so the target climbs 255, 260 and so on to 350 while
// the shown number follows behind it.
TEST_F(CurrencyHudTest, CoinsFlyToTheIconAndTheNumberCountsUpToTheReward) {
  Make();
  hud->SetCurrencyAmount(250);
  EXPECT_EQ(hud->currencyAmountText->text(), "250");
  ASSERT_EQ(hud->particles().size(), 20u) << "the pool is filled when created";
  const auto& container = hud->particleContainer->gameObject().transform();
  hud->AddCurrencyWithAnimation(100, ScreenOf(container.TransformPoint({-300, -600, 0})));
  EXPECT_EQ(Active(), 20);
  EXPECT_NEAR(hud->particles()[0]->position().x, -300, 1e-3f) << "coins start at the pop point";
  // Carries the last shown amount from one frame's check to the next, which is how a step
  // backwards would be caught.
  int32_t shown = hud->CurrencyAmount();
  float biggestIcon = 1.0f;
  const bool arrived = harness.RunUntil(
      [&] {
        EXPECT_GE(hud->CurrencyAmount(), shown) << "never counts down";
        EXPECT_LE(hud->CurrencyAmount(), hud->TargetAmount());
        shown = hud->CurrencyAmount();
        biggestIcon = std::max(biggestIcon, hud->currencyIconImage->transform().localScale().x);
        // Both conditions are needed, since the number may still be counting after the last coin
        // has landed.
        return Active() == 0 && hud->CurrencyAmount() == 350;
      },
      10.0);
  ASSERT_TRUE(arrived);
  EXPECT_EQ(arrivals, 20);
  ASSERT_EQ(targets.size(), 20u);
  for (size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(targets[i], 250 + 5 * int(i + 1)) << "each coin adds its 5";
  // More than one finish is allowed, as the count can catch up with the target between two
  // arrivals.
  EXPECT_GE(finishes, 1);
  EXPECT_EQ(hud->currencyAmountText->text(), "350");
  EXPECT_GT(biggestIcon, 1.2f) << "the icon pops as coins arrive";
  RunSeconds(0.5);
  EXPECT_EQ(hud->currencyIconImage->transform().localScale().x, 1.0f) << "and settles on its own size";
}

// At 1000 fps a gain of 3 over 0.5 s is 0.006 per frame, so a count that dropped the fraction each
// frame would stay at 10. A zero duration must not divide by zero, and five seconds gives the slow
// end.
TEST_F(CurrencyHudTest, CountUpReachesItsTargetAtAnyFrameRate) {
  struct Case {
    double fps;
    float duration;
  } cases[] = {{1000, 0.5f}, {240, 0.5f}, {30, 0.5f}, {1000, 0.0f}, {60, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.fps << " fps, " << c.duration << " s");
    Make([&](CurrencyHudWidget& w) {
      w.groupParticleCount = 0;  // no coins: the reward arrives at once
      w.textIncreaseDuration = c.duration;
    });
    hud->SetCurrencyAmount(10);
    // Cleared after the starting amount is set, so that the check below counts the reward alone.
    finishes = 0;
    hud->AddCurrencyWithAnimation(3, {0, 0});
    EXPECT_EQ(hud->TargetAmount(), 13) << "a reward with no coin to carry it is added at once";
    EXPECT_TRUE(harness.RunUntil([&] { return hud->CurrencyAmount() == 13; }, c.duration + 0.1, c.fps));
    EXPECT_EQ(finishes, 1);
    // The next case builds another HUD on the same counters, so this one is switched off first.
    hud->gameObject().SetActive(false);
  }
}

// Three interruptions share one HUD and run in order, each beginning from the amount the one
// before it left.
TEST_F(CurrencyHudTest, BurstsCutShort) {
  Make();
  auto& container = hud->particleContainer->gameObject().transform();
  const engine::Vector2 from = ScreenOf(container.TransformPoint({0, -500, 0}));
  // A second reward while the first flies takes fresh coins.
  hud->AddCurrencyWithAnimation(40, from);
  Step();
  hud->AddCurrencyWithAnimation(60, from);
  // The first 20 coins are still flying, so the pool has to grow instead of taking them back.
  EXPECT_EQ(hud->particles().size(), 40u);
  EXPECT_EQ(Active(), 40);
  // Hidden mid-flight: everything in the air lands at once.
  hud->gameObject().SetActive(false);
  // Hiding pays out both rewards, 40 + 60, although no coin reached the icon.
  EXPECT_EQ(hud->CurrencyAmount(), 100);
  EXPECT_EQ(hud->currencyAmountText->text(), "100");
  EXPECT_EQ(Active(), 0);
  hud->gameObject().SetActive(true);
  // Set during a burst: the coins add nothing.
  hud->AddCurrencyWithAnimation(500, from);
  Step();
  // Setting an amount is final: the 500 still in the air is dropped, not added to the 7.
  hud->SetCurrencyAmount(7);
  RunSeconds(3.0);
  EXPECT_EQ(hud->CurrencyAmount(), 7);
  EXPECT_EQ(hud->currencyAmountText->text(), "7");
  // Neither hiding nor setting reports an arrival, so the counter has stayed at zero through the
  // whole test.
  EXPECT_EQ(arrivals, 0);
}

// A failed conversion costs the coins their starting point but not the reward: it is logged, and
// all 20 coins start from the origin.
TEST_F(CurrencyHudTest, AScreenPointThatDoesNotConvertStartsFromTheIcon) {
  Make();
  hud->particleContainer = nullptr;  // nothing to convert into
  hud->AddCurrencyWithAnimation(20, {12, 34});
  EXPECT_TRUE(log().Contains(
      "Currency Hud Widget, ScreenPointToLocalPointInRectangle failed for position (12.0, 34.0)"));
  EXPECT_EQ(hud->particles()[0]->position(), engine::Vector2(0, 0));
  EXPECT_EQ(Active(), 20) << "the reward still flies";
}

}  // namespace
