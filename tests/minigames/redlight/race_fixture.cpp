/*
 * Sets up the world that the race tests share: a private asset folder with small templates, and a
 * shell that records what the race asks of it. BuildLevel writes a level's data to that folder and
 * instantiates it through the same template path as other assets, so tests vary a level by
 * changing its JSON. The folder and the installed shell last as long as the fixture.
 */
#include "tests/minigames/redlight/race_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "minigames/redlight/red_light_templates.h"
#include "tests/support/source_tree.h"

namespace MiniGames::RedLight::Scripts::testing {

using nlohmann::json;

// Requests are stored with unscaled time, so a test can compare moments even when the race changes
// the time scale.
void FakeShell::FinishGameplay(bool success, float delay) {
  finishes.push_back({success, delay, engine::Time::UnscaledTime()});
}

void FakeShell::ActivateCamera(RaceCamera camera, float blendTime) {
  cameras.push_back({camera, blendTime, engine::Time::UnscaledTime()});
}

RaceTest::RaceTest() {
  // The object's address and the process id keep folders apart when several tests or test
  // processes run at once.
  root =
      std::filesystem::temp_directory_path() /
      ("race_test_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  engine::Resources::SetRoot(root);
  RegisterRedLight();
  RaceShell::Install(&shell);
  // The authored controllers and ambient animation, so the level animates as in the game.
  const auto assets = engine::testing::AssetsDir();
  std::filesystem::create_directories(root / "RedLight");
  // Copying throws if a source file is missing or the target already exists, so a broken setup
  // stops the test early.
  for (const char* file : {"RunnerAnimator.json", "GuardAnimator.json", "Flag.json", "DollAmbient.json"})
    std::filesystem::copy_file(assets / "RedLight" / file, root / "RedLight" / file);
  WriteAsset("Runner", {{"template", "RedLight.Runner"},
                        {"kind", "bot"},
                        {"animator", "RedLight/RunnerAnimator"},
                        {"hitPoints", json::array({json::array({0, 1.5, 0}), json::array({0, 1, 0.1})})}});
  WriteAsset("Player", {{"template", "RedLight.Runner"},
                        {"kind", "player"},
                        {"animator", "RedLight/RunnerAnimator"},
                        {"hitPoints", json::array({json::array({0, 1.5, 0})})}});
  WriteAsset("Guard", {{"template", "RedLight.Guard"}, {"animator", "RedLight/GuardAnimator"}});
  WriteAsset("Hit", {{"template", "RedLight.Effect"}, {"lifetime", 0.3}, {"particles", 4}});
}

RaceTest::~RaceTest() {
  // The shell is a member of the fixture, so it is uninstalled before it is destroyed.
  RaceShell::Install(nullptr);
  // With an error code a failed removal is ignored; without one it could throw out of the
  // destructor and end the whole test run.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

void RaceTest::WriteAsset(const std::string& name, const json& data) {
  const auto file = root / (name + ".json");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << data.dump(2);
  // A test may write the same name again, as the level cases do with "Levels/Test", so cached data
  // is released to let the next load read the new file.
  engine::Resources::UnloadUnusedAssets();
}

// The skill range gets iq at both ends, which gives the bots one fixed value instead of a random
// one.
json RaceTest::LevelData(int bots, float iq, float greenMin, float greenMax) {
  return {
      {"template", "RedLight.Level"},
      {"greenLightRange", {greenMin, greenMax}},
      {"time", 60},
      {"trackLength", 20},
      {"levelSettings",
       {{"botCount", bots}, {"botIQ", {iq, iq}}, {"runSpeed", 4}, {"acceleration", 5}, {"deceleration", 8}}},
      {"botPrefabs", {"Runner"}},
      {"player", "Player"},
      {"guard", "Guard"},
      {"guards", json::array({{{"position", {-4, 0, 22}}}, {{"position", {4, 0, 22}}}})},
      {"bloodSmashNoBlood", "Hit"},
      {"muzzlePrefab", "Hit"}};
}

RedLightLevelController* RaceTest::BuildLevel(const json& data) {
  WriteAsset("Levels/Test", data);
  engine::GameObject* object = engine::Templates::Instantiate("Levels/Test");
  // A failed build sets level to null instead of leaving the previous pointer, so callers should
  // check the result first.
  level = object ? object->GetComponent<RedLightLevelController>() : nullptr;
  Step();
  return level;
}

double RaceTest::Now() const { return engine::Time::UnscaledTime(); }

}  // namespace MiniGames::RedLight::Scripts::testing
