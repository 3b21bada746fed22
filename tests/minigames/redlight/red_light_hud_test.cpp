/*
 * Checks the race HUD, the kill feed and the finish panel by building each from a small template
 * and reading back its texts, visibility, colours and positions. The HUD panel is bound to a level
 * with Init before the race starts, because the start announces the first light immediately and a
 * later binding would miss it. The kill feed needs no level: it listens to the runners' shared
 * kill event, which the tests raise by hand after one frame has let the feed subscribe. Light
 * timings are mostly fixed at a 2 s green, so red comes 5 s after the start.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "minigames/redlight/dead_list.h"
#include "minigames/redlight/red_light_finish_panel.h"
#include "minigames/redlight/red_light_panel.h"
#include "minigames/redlight/red_light_runner.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

using LightColor = RedLightLevelController::LightColor;
using UI::Panels::RedLightPanel;
using UI::Panels::MiniGamePanels::FinishPanels::RedLightFinishPanel;

class HudTest : public RaceTest {
 protected:
  // Writes the data as the resource "Ui" and instantiates it. The result is null when the template
  // can't be built or holds no T, so callers assert on it before use.
  template <class T>
  T* BuildUi(const nlohmann::json& data) {
    WriteAsset("Ui", data);
    engine::GameObject* object = engine::Templates::Instantiate("Ui");
    return object ? object->GetComponentInChildren<T>(true) : nullptr;
  }
};

TEST_F(HudTest, PanelTakesTheRaceTextsAndFollowsItsLights) {
  auto* panel = BuildUi<RedLightPanel>({{"template", "RedLight.Hud"}, {"sprites", {"A"}}});
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(BuildLevel(LevelData(0)));
  panel->Init(*level);
  StartRace();
  // No frame has run since the start: the caption and lights change inside the event itself.
  EXPECT_EQ(panel->infoText->text(), "Red LIGHT");
  EXPECT_TRUE(panel->redLight->enabled());
  EXPECT_FALSE(panel->greenLight->enabled());
  EXPECT_EQ(panel->infoText->color(), panel->redCaption);
  RunSeconds(3.1);
  EXPECT_TRUE(panel->greenLight->enabled());
  EXPECT_FALSE(panel->redLight->enabled());
  EXPECT_EQ(panel->infoText->color(), panel->greenCaption);
  // The countdown starts with the race, not with the first green: 60 - 3.1 leaves 56.9 s, which is
  // cut down to 56 and not rounded.
  EXPECT_EQ(panel->timeText->text(), "00:56");
}

TEST_F(HudTest, WarningShowsFromTheTurnUntilRedOverTheStillGreenIndicator) {
  auto* panel = BuildUi<RedLightPanel>({{"template", "RedLight.Hud"}, {"sprites", {"A"}}});
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 2.0f, 2.0f)));  // green 3..5 s, the turn at 4.5 s
  panel->Init(*level);
  StartRace();
  EXPECT_TRUE(RunUntil([&] { return level->IsWarning(); }, 5.0));
  EXPECT_TRUE(panel->IsWarningShown());
  EXPECT_TRUE(panel->warningBadge->activeInHierarchy());
  EXPECT_TRUE(panel->warningBorder->enabled());
  EXPECT_EQ(panel->warningBadge->GetComponentInChildren<engine::Text>()->text(), "STOP!");
  EXPECT_TRUE(panel->greenLight->enabled()) << "the indicator still shows the light itself";
  EXPECT_FALSE(panel->redLight->enabled());
  // Half of the 0.5 s turn, so the badge is sampled in the middle of the warning, with about 0.25
  // s left until red.
  RunSeconds(0.25);
  EXPECT_TRUE(panel->warningBadge->activeInHierarchy()) << "the whole turn long";
  EXPECT_TRUE(RunUntil([&] { return level->currentLight == LightColor::Red; }, 0.5));
  EXPECT_FALSE(panel->IsWarningShown());
  EXPECT_FALSE(panel->warningBadge->activeInHierarchy());
  EXPECT_FALSE(panel->warningBorder->enabled());
  EXPECT_TRUE(panel->redLight->enabled());
}

TEST_F(HudTest, EachLightChangeTintsTheEdgesBrieflyButTheStartDoesNot) {
  auto* panel = BuildUi<RedLightPanel>({{"template", "RedLight.Hud"}, {"sprites", {"A"}}});
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 2.0f, 2.0f)));
  panel->Init(*level);
  StartRace();
  Step();
  // The start raises Red like a later change does, so the panel has to tell the two apart.
  EXPECT_EQ(panel->tintAlpha(), 0.0f) << "the starting light is no change";
  struct Expect {
    LightColor light;
    engine::Color color;
  };
  // The order follows the race: green at 3 s, then red at 5 s. Swapped, the wait for red would end
  // at once on the opening light, which has no tint.
  for (const Expect e :
       {Expect{LightColor::Green, panel->greenTint}, Expect{LightColor::Red, panel->redTint}}) {
    SCOPED_TRACE(static_cast<int>(e.light));
    EXPECT_TRUE(RunUntil([&] { return level->currentLight == e.light; }, 6.0));
    const engine::Color tint = panel->lightTint->color();
    // Alpha is left out by setting it to 1 on both sides, since the fade works through alpha and
    // the colour itself must match.
    EXPECT_EQ(engine::Color(tint.r, tint.g, tint.b, 1.0f),
              engine::Color(e.color.r, e.color.g, e.color.b, 1.0f));
    // The tolerance allows for fading already done in the frame of the change; the next check
    // makes sure the peak is never exceeded.
    EXPECT_NEAR(panel->tintAlpha(), RedLightPanel::kTintAlpha, 0.05f);
    EXPECT_LE(panel->tintAlpha(), RedLightPanel::kTintAlpha);
    const float first = panel->tintAlpha();
    Step();
    EXPECT_LT(panel->tintAlpha(), first) << "it fades at once";
    // Together with the step above this runs slightly longer than the whole tint, so the alpha
    // must have reached exactly zero.
    RunSeconds(RedLightPanel::kTintTime);
    EXPECT_EQ(panel->tintAlpha(), 0.0f) << "gone after its time";
  }
  // The tint's picture is clear in the middle, where the runners are.
  const auto& picture = *panel->lightTint->sprite()->texture();
  EXPECT_EQ(picture.GetPixel(picture.width() / 2, picture.height() / 2).a, 0);
  EXPECT_GT(picture.GetPixel(0, 0).a, 200);
}

TEST_F(HudTest, TutorialHintShowsFromTheStartUntilTheFirstRed) {
  struct Case {
    const char* name;
    bool tutorial;
  };
  for (const Case c : {Case{"tutorial", true}, Case{"later level", false}}) {
    SCOPED_TRACE(c.name);
    // Set before Init, as the hint's visibility is already checked right after it, before the race
    // starts.
    shell.tutorial = c.tutorial;
    auto* panel = BuildUi<RedLightPanel>({{"template", "RedLight.Hud"}, {"sprites", {"A"}}});
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(BuildLevel(LevelData(0, 50.0f, 2.0f, 2.0f)));
    panel->Init(*level);
    EXPECT_EQ(panel->hint->activeSelf(), c.tutorial);
    StartRace();  // the starting red keeps it
    EXPECT_TRUE(RunUntil([&] { return level->currentLight == LightColor::Green; }, 4.0));
    EXPECT_EQ(panel->hint->activeSelf(), c.tutorial);
    EXPECT_TRUE(RunUntil([&] { return level->currentLight == LightColor::Red; }, 3.0));
    EXPECT_FALSE(panel->hint->activeSelf());
    // The hint is inactive by now, so the search has to include inactive objects.
    const auto* text = panel->hint->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Run while she looks away \u2014 stop when she turns!");
    // Level and panel are both destroyed, so that the next case's start event reaches just its own
    // pair.
    engine::DestroyImmediate(&level->gameObject());
    engine::DestroyImmediate(&panel->gameObject());
  }
}

TEST_F(HudTest, FeedEntryPopsInSlidesUpForNewerOnesAndFadesOut) {
  auto* feed = BuildUi<DeadList>(
      {{"template", "RedLight.Hud"}, {"cooldown", 0.5}, {"poolSize", 4}, {"sprites", {"A"}}});
  ASSERT_NE(feed, nullptr);
  Step();
  RedLightRunner::runnerKilled.Invoke();
  Step();
  ASSERT_EQ(feed->activeImages().size(), 1u);
  // The item is pooled: it is hidden, not destroyed, when its time is up, which keeps this
  // reference and the entry pointer usable to the end of the test.
  DeadListItem& first = *feed->activeImages()[0];
  engine::GameObject* entry = first.rectTransform.get();
  const float home = feed->spawnPoint->transform().localPosition().y;
  EXPECT_LT(entry->transform().localScale().x, 0.5f) << "it starts small";
  float biggest = 0.0f;
  // Twenty frames, a third of a second, cover the whole pop. The largest scale is recorded because
  // the overshoot falls on some frame in between and the final scale is 1 again.
  for (int f = 0; f < 20; ++f) {
    Step();
    biggest = std::max(biggest, entry->transform().localScale().x);
  }
  EXPECT_GT(biggest, 1.02f) << "and overshoots as it pops";
  EXPECT_FLOAT_EQ(entry->transform().localScale().x, 1.0f);
  RedLightRunner::runnerKilled.Invoke();
  // Longer than the 0.5 s cooldown, so the second entry is up and the first has finished sliding.
  RunSeconds(0.6);
  ASSERT_EQ(feed->activeImages().size(), 2u);
  EXPECT_NEAR(entry->transform().localPosition().y, home + feed->spacing, 1.0f) << "moved up a step";
  EXPECT_NEAR(feed->activeImages()[1]->rectTransform->transform().localPosition().y, home, 1.0f);
  // Fully shown for its time, then fading, then gone, while the newer one stays a little longer.
  RunSeconds(first.shownAt + DeadList::kShowTime - 0.05 - engine::Time::GameTime());
  EXPECT_EQ(first.group->alpha(), 1.0f);
  // The 0.05 s reaches the end of the show time and the rest goes halfway into the fade, where
  // alpha must lie strictly between 0 and 1.
  RunSeconds(DeadList::kFadeTime * 0.5 + 0.05);
  EXPECT_GT(first.group->alpha(), 0.0f);
  EXPECT_LT(first.group->alpha(), 1.0f);
  // Another full fade ends half a fade after the first entry is gone. The second, shown about 0.5
  // s later, is still in the list.
  RunSeconds(DeadList::kFadeTime);
  EXPECT_FALSE(entry->activeSelf());
  ASSERT_EQ(feed->activeImages().size(), 1u);
  RunSeconds(1.0);
  EXPECT_TRUE(feed->activeImages().empty()) << "the feed empties after a few seconds";
}

TEST_F(HudTest, FeedShowsOneEntryPerCooldownAndReusesThePool) {
  auto* feed = BuildUi<DeadList>(
      {{"template", "RedLight.Hud"}, {"cooldown", 0.5}, {"poolSize", 3}, {"sprites", {"A", "B"}}});
  ASSERT_NE(feed, nullptr);
  Step();  // the feed starts and subscribes
  // All five kills arrive in one frame, more than the pool of three can show, so both the queue
  // and the reuse are exercised.
  for (int i = 0; i < 5; ++i) RedLightRunner::runnerKilled.Invoke();
  std::vector<double> shownAt;
  std::vector<int32_t> indices;
  for (int f = 0; f < 60 * 3; ++f) {
    Step();
    // Five minus the jobs still waiting is the number shown so far. With three waiting and one
    // recorded, 2 > 1 means a new entry appeared in this frame.
    if (static_cast<int>(shownAt.size()) < 5 - feed->pendingJobs()) {  // an entry was shown this frame
      shownAt.push_back(Now());
      indices.push_back(feed->index());
    }
  }
  ASSERT_EQ(shownAt.size(), 5u);
  // The entries are due 0, 0.5, 1, 1.5 and 2 s after the first. Measuring from the first and not
  // from the previous one keeps small delays from adding up unnoticed.
  for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i] - shownAt[0], 0.5 * i, 1.5 / 60) << i;
  // The pool index wraps after 2, so the fourth and fifth entries take over the slots of the first
  // and second, and three images stay active.
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(feed->activeImages().size(), 3u);
  for (const auto* item : feed->activeImages()) EXPECT_TRUE(item->rectTransform->activeSelf());
}

TEST_F(HudTest, FeedWithoutPicturesDropsEntries) {
  // There is no "sprites" key here. The job must still be taken off the queue, or it would wait
  // there for good.
  auto* feed = BuildUi<DeadList>({{"template", "RedLight.Hud"}, {"poolSize", 2}});
  ASSERT_NE(feed, nullptr);
  Step();
  RedLightRunner::runnerKilled.Invoke();
  RunSeconds(1);
  EXPECT_EQ(feed->pendingJobs(), 0);
  EXPECT_TRUE(feed->activeImages().empty());
}

TEST_F(HudTest, StrikeOutStopsWhenThePortraitsRunOut) {
  auto* panel =
      BuildUi<RedLightFinishPanel>({{"template", "RedLight.FinishPanel"}, {"columns", 2}, {"rows", 2}});
  ASSERT_NE(panel, nullptr);
  // Counts the portraits that are struck out; the first child of a portrait is its strike overlay.
  auto overlays = [&] {
    int on = 0;
    for (auto& p : panel->eliminationListItem) on += p->gameObject().GetChild(0)->activeSelf() ? 1 : 0;
    return on;
  };
  // One overlay is switched on beforehand to prove that Show clears strikes left from an earlier
  // display.
  panel->eliminationListItem[0]->gameObject().GetChild(0)->SetActive(true);
  panel->Show();
  EXPECT_EQ(overlays(), 0);
  // The strikes come half a second apart: none at 0.45 s, one at 0.55 s, two at 1.05 s.
  RunSeconds(0.45);
  EXPECT_EQ(overlays(), 0);
  RunSeconds(0.1);
  EXPECT_EQ(overlays(), 1);
  RunSeconds(0.5);
  EXPECT_EQ(overlays(), 2);
  // Time for more strikes than there are portraits: the four are used up after about 2 s, and the
  // remaining strikes must find nothing left and do no harm.
  RunSeconds(3);
  EXPECT_EQ(overlays(), 4) << "at least five strikes are drawn: the four portraits all go";
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
