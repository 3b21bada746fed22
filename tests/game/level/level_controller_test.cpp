/*
 * Checks how the level controller turns a comma-separated campaign order, the level data and the
 * stored level number into the one live level. The fixture writes a level table and a template to
 * temporary assets and registers a builder for a bare level; Make then creates and starts a
 * controller, and BuildCurrent builds the level at its index. Tests move on with IncreaseLevel or
 * DecreaseLevel and compare the ids played. They cover looping, random draws after the campaign,
 * and faults in the order, the table or the stored number.
 */
#include "game/level/level_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/player_prefs.h"
#include "engine/data/templates.h"
#include "game/level/runtime_level_creator.h"
#include "game/save/level_save_data.h"
#include "tests/game/support/temp_assets.h"
#include "tests/support/world_test.h"

namespace {

// An empty StartLevel is enough here, since the tests look at which level is built and not at how
// it plays.
class TestLevel : public Level::LevelManager {
 public:
  void StartLevel() override {}
};

struct LevelEntry {
  int32_t id;
  bool tutorial;
};

class LevelControllerTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    // All five ids share one template, so tests tell levels apart by id and not by content.
    assets.Write("LevelInfo.json", R"({"levelInfos": [
      {"id": "1", "name": "Plain"}, {"id": "2", "name": "Plain"}, {"id": "3", "name": "Plain"},
      {"id": "4", "name": "Plain"}, {"id": "5", "name": "Plain"}]})");
    assets.Write("Levels/Plain.json", R"({"template": "TestLevel"})");
    engine::Templates::RegisterBuilder("TestLevel", [](const nlohmann::json&, engine::GameObject* parent) {
      engine::GameObject* root = engine::GameObject::Create("Plain", parent);
      root->AddComponent<TestLevel>();
      return root;
    });
  }

  // A level creator and controller with these settings, started.
  LevelController& Make(const std::string& order, std::vector<LevelEntry> levels, bool random = false) {
    engine::GameObject* object = world().CreateObject("LevelController");
    auto* creator = object->AddComponent<RuntimeLevelCreator>();
    controller = object->AddComponent<LevelController>();
    controller->levelOrder = order;
    controller->runtimeLevelCreator = creator;
    controller->isRandomActive = random;
    for (const auto& l : levels)
      controller->levelData.push_back(
          std::make_shared<Game::LevelData>(Game::LevelData{l.id, l.tutorial, {}}));
    // The settings above have to be in place before this Step, which starts the controller.
    Step();
    return *controller;
  }

  // The ID of the level at the current index, built.
  int32_t BuildCurrent() {
    controller->PrepareNewLevel();
    Step();
    // -100 stands for no level built. -1 would be ambiguous, as the order parser accepts it as an
    // id.
    return controller->activeLevel ? controller->currentLevelID : -100;
  }

  game_testing::TempAssets assets;
  LevelController* controller = nullptr;
};

// The text is split at commas and each piece trimmed; a piece counts only if all of it is a
// decimal integer that fits 32 bits. So +3 gives 3 and -1 is kept, while 3.0, 0x3, 99999999999 and
// empty pieces are skipped.
TEST(LevelOrder, ParsesTrimmedIntegerPieces) {
  struct Case {
    const char* name;
    const char* order;
    std::vector<int32_t> ids;
  } cases[] = {
      {"plain", "1,2,3", {1, 2, 3}},
      {"spaces", "  1 , 2 ,3  ", {1, 2, 3}},
      {"non-numeric skipped", "3,x, 1", {3, 1}},
      {"signs and other forms", "+3,-1,3.0,0x3,99999999999,", {3, -1}},
      {"repeats kept", "2,2", {2, 2}},
      {"empty", "", {}},
      {"only commas", " , ,", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelController::ParseLevelOrder(c.order), c.ids);
  }
}

TEST_F(LevelControllerTest, FirstReadStoresOneAndBuildsTheFirstCampaignEntry) {
  // The order text decides the sequence, not the order of the level data: x is skipped and 3 comes
  // first, although the data lists 1 first.
  Make("3,x, 1", {{1, false}, {3, false}});
  // The fallback asked for is 0, so reading 1 proves that the value was really stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(Save::LevelSaveData::Level, 0), 1);
  ASSERT_EQ(controller->orderedLevelData.size(), 2u);
  EXPECT_EQ(BuildCurrent(), 3);
  EXPECT_EQ(controller->activeLevel->gameObject().name(), "Level 3");
  EXPECT_EQ(controller->activeLevel->gameObject().parent(), &controller->gameObject());
}

TEST_F(LevelControllerTest, RebuildingReplacesTheOneLiveLevel) {
  Make("1,2", {{1, false}, {2, false}});
  BuildCurrent();
  engine::GameObject* first = &controller->activeLevel->gameObject();
  controller->IncreaseLevel(false);
  EXPECT_EQ(BuildCurrent(), 2);
  EXPECT_EQ(controller->gameObject().childCount(), 1);
  // The old pointer is only compared, not followed, because the rebuild has replaced its object.
  EXPECT_NE(&controller->activeLevel->gameObject(), first);
}

TEST_F(LevelControllerTest, CampaignLoopsWhenRandomModeIsOff) {
  Make("1,2,3", {{1, false}, {2, false}, {3, false}});
  std::vector<int32_t> played;
  for (int level = 1; level <= 5; ++level) {
    // levelCount keeps rising while the index wraps round: levels 4 and 5 play ids 1 and 2 again,
    // and the stored level ends at 6.
    EXPECT_EQ(controller->levelCount, level);
    played.push_back(BuildCurrent());
    controller->IncreaseLevel(false);
  }
  EXPECT_EQ(played, (std::vector<int32_t>{1, 2, 3, 1, 2}));
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 6);
}

TEST_F(LevelControllerTest, RandomModeAfterTheCampaignDrawsNonTutorialLevels) {
  Make("1,2,3", {{1, true}, {2, false}, {3, false}, {4, false}, {5, true}}, true);
  std::vector<int32_t> campaign;
  for (int level = 1; level <= 3; ++level) {
    // The flag stays off through all three campaign levels; the IncreaseLevel after the third
    // turns it on.
    EXPECT_FALSE(controller->isRandom);
    campaign.push_back(BuildCurrent());
    controller->IncreaseLevel(false);
  }
  EXPECT_EQ(campaign, (std::vector<int32_t>{1, 2, 3}));
  std::set<int32_t> drawn;
  // Levels 4 to 40 give 37 draws. If they are even and independent, the chance of missing one of
  // the three ids is about one in a million.
  for (int level = 4; level <= 40; ++level) {
    EXPECT_TRUE(controller->isRandom);
    drawn.insert(BuildCurrent());
    controller->IncreaseLevel(false);
  }
  // Id 1 was played in the campaign but is a tutorial, so it is not drawn again. Id 4 is not in
  // the campaign and can still be drawn.
  EXPECT_EQ(drawn, (std::set<int32_t>{2, 3, 4}));
}

TEST_F(LevelControllerTest, RestartOnTheLastCampaignLevelIsRandom) {
  // In an unbroken run level 3 is still played as a campaign level; a start with 3 already stored
  // is random at once.
  Save::LevelSaveData::SetLevel(3);
  Make("1,2,3", {{1, false}, {2, false}, {3, false}}, true);
  EXPECT_TRUE(controller->isRandom);
  EXPECT_EQ(controller->levelCount, 3);
}

TEST_F(LevelControllerTest, RetryKeepsTheIndexButAdvancesTheStoredLevel) {
  Make("1,2,3", {{1, false}, {2, false}, {3, false}});
  // The flag holds back only the index, which stays at 0, while the stored level moves from 1 to
  // 2.
  controller->IncreaseLevel(true);
  EXPECT_EQ(controller->currentLevelIndex, 0);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 2);
}

TEST_F(LevelControllerTest, DecreaseOnTheFirstLevelStaysThere) {
  Make("1,2,3", {{1, false}, {2, false}, {3, false}});
  // Stepping back from the start must not take the index below 0 or the stored level below 1.
  controller->DecreaseLevel();
  EXPECT_EQ(controller->currentLevelIndex, 0);
  EXPECT_FALSE(controller->isRandom);
  EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
  EXPECT_EQ(controller->levelCount, 1);
}

TEST_F(LevelControllerTest, DamagedStoredLevelReadsAsOne) {
  for (int32_t stored : {0, -7}) {
    SCOPED_TRACE(stored);
    Save::LevelSaveData::SetLevel(stored);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 1);
  }
  // -7 is the last value stored when this controller starts, and it must still begin at the first
  // entry.
  Make("1,2", {{1, false}, {2, false}});
  EXPECT_EQ(controller->currentLevelIndex, 0);
}

TEST_F(LevelControllerTest, UnknownOrderIdIsLoggedAndLeftOut) {
  // -1 is a valid integer to the parser, so it is refused only when no level data has that id,
  // just like 7.
  Make("1, 7, -1", {{1, false}});
  EXPECT_TRUE(log().Contains("Invalid level id: 7"));
  EXPECT_TRUE(log().Contains("Invalid level id: -1"));
  EXPECT_EQ(controller->orderedLevelData.size(), 1u);
}

TEST_F(LevelControllerTest, OnlyTutorialsLeftKeepsLoopingTheCampaign) {
  // Random mode is on, but with tutorials alone there is nothing to draw, so the index wraps to
  // the first level instead.
  Make("1,2", {{1, true}, {2, true}}, true);
  std::vector<int32_t> played;
  for (int level = 1; level <= 4; ++level) {
    played.push_back(BuildCurrent());
    controller->IncreaseLevel(false);
  }
  EXPECT_FALSE(controller->isRandom);
  EXPECT_EQ(played, (std::vector<int32_t>{1, 2, 1, 2}));
}

// Id 8 gets further than the other cases: it has level data, so the campaign is not empty, but the
// level table lists only ids 1 to 5.
TEST_F(LevelControllerTest, ConfigurationFaultsBuildNoLevel) {
  struct Case {
    const char* name;
    const char* order;
    std::vector<LevelEntry> levels;
    bool random;
    const char* logged;
  } cases[] = {
      {"empty campaign", "", {{1, false}}, false, "the campaign is empty"},
      {"only unknown ids", "9", {{1, false}}, false, "the campaign is empty"},
      {"no table entry", "8", {{8, false}}, false, "level id 8 has no entry"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    Make(c.order, c.levels, c.random);
    EXPECT_EQ(BuildCurrent(), -100);
    EXPECT_TRUE(log().ContainsSubstring(c.logged));
  }
}

TEST_F(LevelControllerTest, BadLevelTableEntriesNeverBuildOutsideTheLevelsFolder) {
  // Replaces the fixture's table before the controller starts. The repeated id keeps its first
  // name, and the numeric id is reported as entry 3, counted from 0.
  assets.Write("LevelInfo.json",
               R"({"levelInfos": [{"id": "1", "name": "Plain"}, {"id": "1", "name": "Other"},
      {"id": "2", "name": "../LevelInfo"}, {"id": 3, "name": "Plain"}]})");
  Make("1,2", {{1, false}, {2, false}});
  EXPECT_TRUE(log().Contains("Duplicated level id: 1"));
  EXPECT_TRUE(log().ContainsSubstring("levelInfos[3]"));
  EXPECT_EQ(*controller->runtimeLevelCreator->levelIdTable().Find("1"), "Plain");
  // Moves on to id 2, whose name climbs out of the folder with "../". The entry is accepted into
  // the table, and the name is refused when the level is built.
  controller->IncreaseLevel(false);
  EXPECT_EQ(BuildCurrent(), -100);
  EXPECT_TRUE(log().ContainsSubstring("is not a template name"));
}

TEST_F(LevelControllerTest, MalformedLevelTableNamesTheFileLineAndColumn) {
  assets.Write("LevelInfo.json", "{\"levelInfos\": [\n  {\"id\": \"1\" \"name\": \"Plain\"}]}");
  Make("1", {{1, false}});
  EXPECT_TRUE(log().ContainsSubstring("LevelInfo.json at line 2, column"));
  EXPECT_EQ(BuildCurrent(), -100);
}

}  // namespace
