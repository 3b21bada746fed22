/*
 * Builds object hierarchies from JSON assets. Templates::Instantiate loads the named asset, picks
 * the builder registered under its "template" field and lets it create objects below the given
 * parent. BuildBot makes a single object, while BuildLevel calls Instantiate again for each entry,
 * so nested assets, overrides and failures all pass through the same entry point. A builder
 * reports failure by throwing, which Instantiate turns into a logged error and a null result.
 * Awake is held back until the outermost build is done, so values set after a nested Instantiate
 * are already in place when it runs.
 */
#include "engine/data/templates.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/json_document.h"
#include "engine/data/json_reader.h"
#include "engine/data/resources.h"
#include "engine/math/color.h"
#include "tests/engine/data/test_files.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

using nlohmann::json;

// Awake copies the speed and position it finds, so tests can tell when it ran relative to the
// overrides. The starting values -1 and -99 match no expected value, so an Awake that never ran
// cannot pass.
struct Bot : Behaviour {
  float speed = 1.0f;
  Color color = Colors::white;
  float speedAtAwake = -1.0f;
  Vector3 positionAtAwake{-99.0f};
  void Awake() override {
    speedAtAwake = speed;
    positionAtAwake = transform().localPosition();
  }
};

// childrenAtAwake records how complete the tree was when Awake ran; -1 means that it did not run.
struct LevelRoot : Behaviour {
  float timeLimit = 60.0f;
  int childrenAtAwake = -1;
  void Awake() override { childrenAtAwake = gameObject().childCount(); }
};

// The component exists before its fields are read, so keys missing from the asset leave Bot's own
// initializers in place.
GameObject* BuildBot(const json& data, GameObject* parent) {
  GameObject* go = GameObject::Create("Bot", parent);
  auto* bot = go->AddComponent<Bot>();
  const JsonReader r(data);
  r.Read("speed", bot->speed);
  r.Read("color", bot->color);
  return go;
}

// A level: its own values, then each bot from the bot template the entry names, with the
// entry's position and (optionally) a speed that overrides the template's.
GameObject* BuildLevel(const json& data, GameObject* parent) {
  GameObject* root = GameObject::Create(data.value("name", "Level"), parent);
  JsonReader(data).Read("timeLimit", root->AddComponent<LevelRoot>()->timeLimit, JsonRange::kSeconds);
  // at() throws when the key is missing, so a level without "bots" fails to build, whereas an
  // empty list gives a level with no children. A missing "name" or "timeLimit" merely falls back
  // to a default.
  for (const json& entry : data.at("bots")) {
    GameObject* bot = Templates::Instantiate(entry.at("template").get<std::string>(), root);
    // One failed entry fails the whole level rather than leaving it a bot short.
    if (bot == nullptr) throw std::runtime_error("a bot could not be built");
    // An entry without a position puts its bot at the root's origin, whatever the bot template had
    // set.
    Vector3 position{0.0f};
    JsonReader(entry).Read("position", position);
    bot->transform().SetLocalPosition(position);
    // Must come after the nested Instantiate, which has already written the template's speed;
    // without a speed in the entry that value stays. The named template has to put a Bot on the
    // object it returns.
    JsonReader(entry).Read("speed", bot->GetComponent<Bot>()->speed);
  }
  return root;
}

class TemplatesTest : public testing::WorldTest {
 protected:
  // Tests that write their own assets call SetRoot again, which replaces the fixtures folder set
  // here.
  TemplatesTest() {
    Resources::SetRoot(testing::FixturesDir());
    Templates::RegisterBuilder("Bot", BuildBot);
    Templates::RegisterBuilder("Level", BuildLevel);
  }
};

TEST_F(TemplatesTest, BuildsTheHierarchyWithAuthoredValuesAndReferencedTemplates) {
  GameObject* holder = world().CreateObject("Holder");
  GameObject* level = Templates::Instantiate("Levels/Level01", holder);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->parent(), holder);
  EXPECT_EQ(level->name(), "Level01");
  EXPECT_FLOAT_EQ(level->GetComponent<LevelRoot>()->timeLimit, 45.5f);
  ASSERT_EQ(level->childCount(), 2);
  const Bot* first = level->GetChild(0)->GetComponent<Bot>();
  const Bot* second = level->GetChild(1)->GetComponent<Bot>();
  EXPECT_FLOAT_EQ(first->speed, 3.5f);    // the bot template's value
  EXPECT_FLOAT_EQ(second->speed, 7.25f);  // the level's override
  EXPECT_EQ(first->color, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
  EXPECT_EQ(level->GetChild(1)->transform().localPosition(), (Vector3{-1.0f, 0.0f, 4.0f}));
  EXPECT_TRUE(log().entries.empty());
}

TEST_F(TemplatesTest, AwakeRunsOnceTheWholeCopyExists) {
  GameObject* level = Templates::Instantiate("Levels/Level01");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->GetComponent<LevelRoot>()->childrenAtAwake, 2);
  const Bot* second = level->GetChild(1)->GetComponent<Bot>();
  // The override is written only after the bot's own Instantiate has returned. Waking at the end
  // of that inner call would have recorded the template's speed instead of 7.25.
  EXPECT_FLOAT_EQ(second->speedAtAwake, 7.25f);
  EXPECT_EQ(second->positionAtAwake, (Vector3{-1.0f, 0.0f, 4.0f}));
  EXPECT_FALSE(second->HasStarted());  // Start waits for the next frame
  Step();
  EXPECT_TRUE(second->HasStarted());
}

TEST_F(TemplatesTest, ConfigurationFaultsFailTheBuildAndNameTheFile) {
  testing::TempDir dir;
  Resources::SetRoot(dir.path());
  testing::WriteFile(dir / "NoField.json", R"({"name": "x"})");
  testing::WriteFile(dir / "Unknown.json", R"({"template": "Boat"})");
  testing::WriteFile(dir / "Broken.json",
                     R"({"template": "Level", "bots": [{"template": "Bot"}, {"template": "Gone"}]})");
  testing::WriteFile(dir / "Bot.json", R"({"template": "Bot"})");
  testing::WriteFile(dir / "Malformed.json", "{\"template\": ");
  const std::string base = dir.path().string() + "/";
  // Broken gets furthest: its first bot is built before "Gone" fails, so there is a partial tree
  // to remove. In Malformed the text has 13 characters, so its end is reported at column 14.
  struct Case {
    const char* name;
    std::string expected;  // the last error line
  } cases[] = {
      {"NoField", "Templates::Instantiate(): " + base + "NoField.json: no \"template\" text field"},
      {"Unknown",
       "Templates::Instantiate(): " + base + "Unknown.json: no builder registered for template 'Boat'"},
      {"Broken", "Templates::Instantiate(): " + base +
                     "Broken.json: template 'Level' failed: a bot could not be built"},
      {"Malformed",
       "Templates::Instantiate(): Resources::LoadJson(): malformed JSON in " + base +
           "Malformed.json at line 1, column 14: syntax error while parsing value - unexpected end of "
           "input; expected '[', '{', or a literal"},
      {"Missing",
       "Templates::Instantiate(): Resources::LoadJson(): Resources: resource 'Missing' not found (no file " +
           base + "Missing.json, .txt or as named)"},
  };
  GameObject* holder = world().CreateObject("Holder");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    EXPECT_EQ(Templates::Instantiate(c.name, holder), nullptr);
    ASSERT_FALSE(log().entries.empty());
    // A nested failure logs its own line before the outer one, so only the last entry belongs to
    // the asset named in the case.
    EXPECT_EQ(log().entries.back().text, c.expected);
    EXPECT_EQ(log().entries.back().type, LogType::Error);
    EXPECT_EQ(holder->childCount(), 0);  // what a failed build made is gone
  }
}

// A value the builder cannot use is named with the template's file and its field; the copy is
// still built with the default in its place.
TEST_F(TemplatesTest, AnUnusableValueIsNamedWithTheTemplatesFileAndKeepsItsDefault) {
  testing::TempDir dir;
  Resources::SetRoot(dir.path());
  testing::WriteFile(dir / "Bot.json", R"({"template": "Bot", "speed": 2})");
  testing::WriteFile(
      dir / "BadLevel.json",
      R"({"template": "Level", "timeLimit": -5, "bots": [{"template": "Bot", "speed": "fast"}]})");
  GameObject* level = Templates::Instantiate("BadLevel");
  ASSERT_NE(level, nullptr);
  EXPECT_FLOAT_EQ(level->GetComponent<LevelRoot>()->timeLimit, 60.0f);
  // The failed override leaves the 2 read from Bot.json, not the initializer 1.0.
  EXPECT_FLOAT_EQ(level->GetChild(0)->GetComponent<Bot>()->speed, 2.0f);
  const std::string file = (dir / "BadLevel.json").string();
  EXPECT_TRUE(log().Contains(file + ": field 'timeLimit': -5 is out of range [0, 86400]"));
  // The level's file is named although Bot.json was loaded in between, so the inner Instantiate
  // must hand the file context back. The field is plain 'speed' because BuildLevel gives the
  // reader the entry alone.
  EXPECT_TRUE(log().Contains(file + ": field 'speed': must be a number, but is string"));
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(TemplatesTest, APartialBuildIsDestroyedBeforeItWakes) {
  int awoken = 0;
  struct Counter : Behaviour {
    int* awoken = nullptr;
    void Awake() override { ++*awoken; }
  };
  Templates::RegisterBuilder("Half", [&](const json&, GameObject* parent) -> GameObject* {
    // The builder throws without ever returning this object, so Instantiate has to find and
    // destroy it by other means than the result.
    GameObject::Create("Made", parent)->AddComponent<Counter>()->awoken = &awoken;
    throw std::runtime_error("stopped half way");
  });
  testing::TempDir dir;
  Resources::SetRoot(dir.path());
  testing::WriteFile(dir / "Half.json", R"({"template": "Half"})");
  const int roots = world().activeScene().rootCount();
  EXPECT_EQ(Templates::Instantiate("Half"), nullptr);
  EXPECT_EQ(world().activeScene().rootCount(), roots);
  // The counter stays 0 only if the object is destroyed before the delayed Awake calls are made.
  EXPECT_EQ(awoken, 0);
}

TEST_F(TemplatesTest, ATemplateThatContainsItselfIsRefused) {
  Templates::RegisterBuilder("Holder", [](const json& data, GameObject* parent) -> GameObject* {
    GameObject* go = GameObject::Create("Holder", parent);
    // The parent is created before the child is asked for, so objects already exist when the
    // repeated name turns up. Each level then throws in turn, and the root count below shows that
    // all of them were removed.
    if (Templates::Instantiate(data.at("child").get<std::string>(), go) == nullptr)
      throw std::runtime_error("child failed");
    return go;
  });
  EXPECT_EQ(Templates::Instantiate("Loops/A"), nullptr);
  EXPECT_TRUE(log().Contains(
      "Templates::Instantiate(): template 'Loops/A' contains itself (Loops/A -> Loops/B -> Loops/A)"));
  EXPECT_EQ(world().activeScene().rootCount(), 0);
}

}  // namespace
}  // namespace engine
