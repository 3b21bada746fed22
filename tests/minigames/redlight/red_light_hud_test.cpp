#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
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
  EXPECT_EQ(panel->infoText->text(), "Red LIGHT");
  EXPECT_TRUE(panel->redLight->enabled());
  EXPECT_FALSE(panel->greenLight->enabled());
  RunSeconds(3.1);
  EXPECT_TRUE(panel->greenLight->enabled());
  EXPECT_FALSE(panel->redLight->enabled());
  EXPECT_EQ(panel->timeText->text(), "00:56");
}

TEST_F(HudTest, FeedShowsOneEntryPerCooldownAndReusesThePool) {
  auto* feed = BuildUi<DeadList>(
      {{"template", "RedLight.Hud"}, {"cooldown", 0.5}, {"poolSize", 3}, {"sprites", {"A", "B"}}});
  ASSERT_NE(feed, nullptr);
  Step();  // the feed starts and subscribes
  for (int i = 0; i < 5; ++i) RedLightRunner::runnerKilled.Invoke();
  std::vector<double> shownAt;
  std::vector<int32_t> indices;
  for (int f = 0; f < 60 * 3; ++f) {
    Step();
    if (static_cast<int>(shownAt.size()) < 5 - feed->pendingJobs()) {  // an entry was shown this frame
      shownAt.push_back(Now());
      indices.push_back(feed->index());
    }
  }
  ASSERT_EQ(shownAt.size(), 5u);
  for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_NEAR(shownAt[i] - shownAt[0], 0.5 * i, 1.5 / 60) << i;
  EXPECT_EQ(indices, (std::vector<int32_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(feed->activeImages().size(), 3u);
  for (const auto* item : feed->activeImages()) EXPECT_TRUE(item->rectTransform->activeSelf());
}

TEST_F(HudTest, FeedWithoutPicturesDropsEntries) {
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
  auto overlays = [&] {
    int on = 0;
    for (auto& p : panel->eliminationListItem) on += p->gameObject().GetChild(0)->activeSelf() ? 1 : 0;
    return on;
  };
  panel->eliminationListItem[0]->gameObject().GetChild(0)->SetActive(true);
  panel->Show();
  EXPECT_EQ(overlays(), 0);
  RunSeconds(0.45);
  EXPECT_EQ(overlays(), 0);
  RunSeconds(0.1);
  EXPECT_EQ(overlays(), 1);
  RunSeconds(0.5);
  EXPECT_EQ(overlays(), 2);
  RunSeconds(3);
  EXPECT_EQ(overlays(), 4) << "at least five strikes are drawn: the four portraits all go";
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
