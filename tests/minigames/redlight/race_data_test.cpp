// Damaged numbers in the race's templates: each is named with its file and field, keeps its
// default, and the level, HUD or effect is still built. Nothing is allocated for a runaway count.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/templates.h"
#include "engine/scene/particle_system.h"
#include "minigames/redlight/dead_list.h"
#include "minigames/redlight/red_light_finish_panel.h"
#include "minigames/redlight/red_light_settings.h"
#include "tests/minigames/redlight/race_fixture.h"

namespace MiniGames::RedLight::Scripts::testing {
namespace {

using nlohmann::json;
using UI::Panels::MiniGamePanels::FinishPanels::RedLightFinishPanel;

class RaceDataTest : public RaceTest {
 protected:
  // Gives the full path as the log prints it; the name has no extension and may hold a folder, as
  // in "Levels/Test".
  std::string File(const char* name) const { return (root / name).string() + ".json"; }
};

TEST_F(RaceDataTest, LevelNumbersOutOfRangeKeepTheirDefaults) {
  // Expected values come from default-built objects, so changing a default does not break these
  // cases. The checks below capture both objects by reference, so they must outlive the table.
  const RedLightSettings settings;
  const RedLightLevelController defaults;
  // A case replaces one node of a good level with a bad value. The limits matter beyond plain
  // size: 2147483648 is one more than a 32-bit int can hold, and 1e39 is beyond the largest float.
  // In a pair such as [1, 1e39] one bad entry rejects the whole pair, so the valid 1 is dropped
  // too.
  struct Case {
    const char* name;
    json::json_pointer where;
    json value;
    const char* expected;  // after "<file>: "
    std::function<bool(const RedLightLevelController&)> keptDefault;
  } cases[] = {
      {"huge bot count", json::json_pointer("/levelSettings/botCount"), 1000000000,
       "field 'levelSettings.botCount': 1000000000 is out of range [0, 200]",
       [&](const RedLightLevelController& l) { return l.levelSettings.botCount == settings.botCount; }},
      {"wrapping bot count", json::json_pointer("/levelSettings/botCount"), 2147483648u,
       "field 'levelSettings.botCount': 2147483648 is out of range [0, 200]",
       [&](const RedLightLevelController& l) { return l.levelSettings.botCount == settings.botCount; }},
      {"fractional bot count", json::json_pointer("/levelSettings/botCount"), 3.7,
       "field 'levelSettings.botCount': must be a whole number, but is 3.7",
       [&](const RedLightLevelController& l) { return l.levelSettings.botCount == settings.botCount; }},
      {"endless time", json::json_pointer("/time"), 1e308, "field 'time': 1e+308 is out of range [0, 86400]",
       [&](const RedLightLevelController& l) { return l.time == defaults.time; }},
      {"negative time", json::json_pointer("/time"), -5, "field 'time': -5 is out of range [0, 86400]",
       [&](const RedLightLevelController& l) { return l.time == defaults.time; }},
      {"green light beyond float", json::json_pointer("/greenLightRange"), json::array({1, 1e39}),
       "field 'greenLightRange[1]': 1e+39 is out of range [0, 86400]",
       [&](const RedLightLevelController& l) { return l.greenLightRange == defaults.greenLightRange; }},
      {"skill beyond 100", json::json_pointer("/levelSettings/botIQ"), json::array({50, 500}),
       "field 'levelSettings.botIQ[1]': 500 is out of range [0, 100]",
       [&](const RedLightLevelController& l) { return l.levelSettings.botIQ == settings.botIQ; }},
      {"settings as a list", json::json_pointer("/levelSettings"), json::array({6}),
       "field 'levelSettings': must be an object, but is array",
       [&](const RedLightLevelController& l) { return l.levelSettings.botCount == settings.botCount; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json data = LevelData(2);
    data[c.where] = c.value;
    // Earlier cases log errors of their own, so the log is emptied to make the count below belong
    // to this case.
    log().Clear();
    RedLightLevelController* built = BuildLevel(data);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log().Contains(File("Levels/Test") + ": " + c.expected));
    // A single error shows that the damage is reported once and does not spread to the fields that
    // are fine.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
    EXPECT_TRUE(c.keptDefault(*built));
    // The level is removed at once, so the next case does not build beside it.
    engine::DestroyImmediate(&built->gameObject());
  }
}

TEST_F(RaceDataTest, RunawayCountsInTheHudAndEffectsAreRefused) {
  WriteAsset("Feed", {{"template", "RedLight.Hud"}, {"poolSize", 1e9}, {"cooldown", -1}});
  engine::GameObject* hud = engine::Templates::Instantiate("Feed");
  ASSERT_NE(hud, nullptr);
  auto* feed = hud->GetComponentInChildren<DeadList>(true);
  // The defaults of 6 entries and 0.5 s are written out here, so this test must change along with
  // them.
  EXPECT_EQ(feed->items.size(), 6u);
  EXPECT_FLOAT_EQ(feed->cooldown, 0.5f);
  EXPECT_TRUE(log().Contains(File("Feed") + ": field 'poolSize': 1000000000 is out of range [0, 256]"));
  EXPECT_TRUE(log().Contains(File("Feed") + ": field 'cooldown': -1 is out of range [0, 3600]"));

  // The cell counts show which number was replaced. Bad columns fall back to 5, giving 5 x 2 = 10;
  // bad rows fall back to 3, giving 5 x 3 = 15. In the last case 64 is accepted for both, but 64 x
  // 64 = 4096 cells are held to 256.
  struct Grid {
    const char* name;
    json columns, rows;
    size_t cells;
  } grids[] = {
      {"float columns", 1e308, 2, 10},
      {"wrapping rows", 5, 2147483648u, 15},
      {"too many cells", 64, 64, 256},
  };
  for (const auto& g : grids) {
    SCOPED_TRACE(g.name);
    WriteAsset("Grid", {{"template", "RedLight.FinishPanel"}, {"columns", g.columns}, {"rows", g.rows}});
    log().Clear();
    engine::GameObject* object = engine::Templates::Instantiate("Grid");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponentInChildren<RedLightFinishPanel>(true)->eliminationListItem.size(), g.cells);
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  }

  // Both numbers are bad, so two errors are expected, one for each field, and the effect is still
  // built with its default room for 12 particles.
  WriteAsset("Spray", {{"template", "RedLight.Effect"}, {"particles", 1000000000}, {"lifetime", 1e300}});
  log().Clear();
  engine::GameObject* fx = engine::Templates::Instantiate("Spray");
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetComponent<engine::ParticleSystem>()->maxParticles(), 12);
  EXPECT_TRUE(log().Contains(File("Spray") + ": field 'particles': 1000000000 is out of range [0, 1000]"));
  EXPECT_EQ(log().Count(engine::LogType::Error), 2u);
}

TEST_F(RaceDataTest, EffectsAuthorTheirLookOverLifetimeAndATrail) {
  WriteAsset("Tracer", {{"template", "RedLight.Effect"},
                        {"duration", 0.2},
                        {"particles", 4},
                        {"rate", 50},
                        {"world", true},
                        {"sizeOverLifetime", {1.0, 0.2}},
                        {"fadeOut", true},
                        {"material", {{"shader", "Particles/Additive"}}}});
  engine::GameObject* object = engine::Templates::Instantiate("Tracer");
  ASSERT_NE(object, nullptr);
  const auto* fx = object->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(fx->rateOverTime, 50.0f);
  // A stream of 50 per second over 0.2 s makes 10 particles; the expected 11 leaves room for one
  // more, and the burst of 4 brings it to 15.
  EXPECT_EQ(fx->maxParticles(), 4 + 11) << "room for the burst and the stream";
  EXPECT_EQ(fx->simulationSpace, engine::ParticleSimulationSpace::World) << "the trail stays behind";
  EXPECT_TRUE(fx->sizeOverLifetime);
  EXPECT_EQ(fx->sizeOverLifetimeStart, 1.0f);
  EXPECT_EQ(fx->sizeOverLifetimeEnd, 0.2f);
  EXPECT_TRUE(fx->colorOverLifetime);
  EXPECT_EQ(fx->colorOverLifetimeEnd.a, 0.0f) << "fades out as it dies";
  EXPECT_EQ(fx->material->shader(), "Particles/Additive");
  // The fields used here are all valid, so a logged error would mean that one of them was refused.
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(RaceDataTest, DeeplyNestedHitPointsFailTheRunnerWithoutACrash) {
  // The brackets are never closed, so the reader has to stop on depth before it reaches the end of
  // the text.
  std::string deep = "{\"template\": \"RedLight.Runner\", \"hitPoints\": ";
  for (int i = 0; i < 100000; ++i) deep += '[';
  // Written directly because WriteAsset takes a parsed value, which this broken text cannot
  // become. The temporary stream closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(root / "Deep.json") << deep;
  EXPECT_EQ(engine::Templates::Instantiate("Deep"), nullptr);
  // The text before the brackets is 45 characters long and its brace is level 1. The 128th bracket
  // therefore opens level 129, at column 45 + 128 = 173. Changing the text in front moves this
  // column.
  EXPECT_TRUE(
      log().ContainsSubstring(File("Deep") + " at line 1, column 173: nested deeper than 128 levels"));
}

}  // namespace
}  // namespace MiniGames::RedLight::Scripts::testing
