/*
 * Runs a table of well-formed and damaged level lists through the level table parser, checking how
 * many entries survive and which single error is logged. An unusable entry is dropped alone and
 * its usable neighbours are kept, while a wrong type for the root or the list leaves no levels.
 * The JSON is built in memory, and the file name passed along appears as the prefix of each
 * message.
 */
#include "game/level/game_info.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/world_test.h"

namespace {

class GameInfoTest : public engine::testing::WorldTest {};

// Every damage to the level table is named with the file and the field, and only the entries
// that cannot be used are left out.
TEST_F(GameInfoTest, EntriesThatCannotBeUsedAreNamedAndLeftOut) {
  const std::string tooLong(300, 'L');
  struct Case {
    const char* name;
    // In a braced nlohmann::json value, a list made up only of pairs that start with a string
    // becomes an object, and other lists become arrays. That is how the wrong-type case gets an
    // object where a list is due.
    nlohmann::json data;
    size_t levels;
    const char* message;  // the one error, after "LevelInfo.json: "; empty for none
  } cases[] = {
      {"good", {{"levelInfos", {{{"id", "1"}, {"name", "A"}}, {{"id", "2"}, {"name", "B"}}}}}, 2, ""},
      {"no object", nlohmann::json::array({1}), 0, "must be an object, but is array"},
      {"no table", nlohmann::json::object(), 0, "field 'levelInfos': must be a list of levels"},
      {"table of the wrong type",
       {{"levelInfos", {{"id", "1"}}}},
       0,
       "field 'levelInfos': must be a list of levels"},
      {"entry not an object",
       {{"levelInfos", {{{"id", "1"}, {"name", "A"}}, 7}}},
       1,
       "field 'levelInfos[1]': must be an object with the text fields \"id\" and \"name\"; left out"},
      {"id of the wrong type",
       {{"levelInfos", {{{"id", 3}, {"name", "A"}}, {{"id", "2"}, {"name", "B"}}}}},
       1,
       "field 'levelInfos[0].id': must be a text, but is number"},
      {"name missing",
       {{"levelInfos", {{{"id", "1"}}, {{"id", "2"}, {"name", "B"}}}}},
       1,
       "field 'levelInfos[0]': needs the text fields \"id\" and \"name\"; left out"},
      {"name too long",
       {{"levelInfos", {{{"id", "1"}, {"name", tooLong}}}}},
       0,
       "field 'levelInfos[0].name': a text of 300 bytes is longer than the 256 allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    const GameInfo info = GameInfo::FromJson(c.data, "LevelInfo.json");
    EXPECT_EQ(info.levelInfos.size(), c.levels);
    if (*c.message == '\0') {
      EXPECT_TRUE(log().entries.empty());
      continue;
    }
    // One fault must give exactly one error. The check is fatal because the lines below index the
    // first entry.
    ASSERT_EQ(log().entries.size(), 1u);
    EXPECT_EQ(log().entries[0].type, engine::LogType::Error);
    EXPECT_EQ(log().entries[0].text, std::string("LevelInfo.json: ") + c.message);
  }
}

}  // namespace
