#include "minigames/redlight/red_light_templates.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "minigames/redlight/bot_spawner.h"
#include "minigames/redlight/dead_list.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/race_assets.h"
#include "minigames/redlight/race_clock.h"
#include "minigames/redlight/race_effect.h"
#include "minigames/redlight/race_image.h"
#include "minigames/redlight/race_json.h"
#include "minigames/redlight/race_shell.h"
#include "minigames/redlight/race_text.h"
#include "minigames/redlight/red_light_bot.h"
#include "minigames/redlight/red_light_finish_panel.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_panel.h"
#include "minigames/redlight/red_light_player.h"
#include "minigames/redlight/runner_animator.h"
#include "minigames/redlight/runner_renderer.h"

namespace MiniGames::RedLight::Scripts {
namespace {

using engine::GameObject;
using engine::Vector3;
using nlohmann::json;

GameObject* Child(const std::string& name, GameObject* parent, Vector3 local = engine::Vectors::zero) {
  GameObject* object = engine::World::Current()->CreateObject(name, parent);
  object->transform().SetLocalPosition(local);
  return object;
}

Vector3 Vec(const json& j, const char* name, Vector3 fallback) {
  Read(j, name, fallback);
  return fallback;
}

std::string Text(const json& j, const char* name, std::string fallback = {}) {
  Read(j, name, fallback);
  return fallback;
}

// Creates the root, fills it, and removes what was built when the data is bad.
template <class Fill>
GameObject* Build(const json& data, GameObject* parent, const std::string& defaultName, Fill fill) {
  GameObject* root = Child(Text(data, "name", defaultName), parent, Vec(data, "position", engine::Vectors::zero));
  try {
    fill(*root);
  } catch (...) {
    engine::DestroyImmediate(root);
    throw;
  }
  return root;
}

RunnerAnimator* AddAnimator(GameObject& object, const json& data) {
  auto* animator = object.AddComponent<RunnerAnimator>();
  const std::string asset = Text(data, "animator");
  if (asset.empty()) return animator;
  auto controller = RaceAssets::LoadJson(asset);
  if (!controller || !animator->LoadController(*controller, asset))
    throw std::runtime_error("animator controller \"" + asset + "\" could not be loaded");
  return animator;
}

GameObject* BuildRunner(const json& data, GameObject* parent) {
  const bool isPlayer = Text(data, "kind", "bot") == "player";
  return Build(data, parent, isPlayer ? "Player" : "Bot", [&](GameObject& root) {
    RedLightRunner* runner = isPlayer ? static_cast<RedLightRunner*>(root.AddComponent<RedLightPlayer>())
                                      : root.AddComponent<RedLightBot>();
    runner->animator = AddAnimator(root, data);
    auto* body = Child("Body", &root)->AddComponent<RunnerRenderer>();
    body->mesh = Text(data, "mesh", "Runner");
    body->sharedMaterial = Text(data, "material");
    runner->renderer = body;
    float numberHeight = 2.1f;
    Read(data, "numberHeight", numberHeight);
    runner->infoText = Child("Number", &root, {0.0f, numberHeight, 0.0f})->AddComponent<RaceText>();
    int i = 0;
    for (const auto& p : data.value("hitPoints", json::array()))
      runner->hitPoints.emplace_back(
          Child(fmt::format("HitPoint{}", i++), &root, {p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>()}));
  });
}

GameObject* BuildGuard(const json& data, GameObject* parent) {
  return Build(data, parent, "Guard", [&](GameObject& root) {
    auto* guard = root.AddComponent<PinkMan>();
    guard->animator = AddAnimator(root, data);
    root.transform().SetEulerAngles(Vec(data, "rotation", {0.0f, 180.0f, 0.0f}));
    auto* body = Child("Body", &root)->AddComponent<RunnerRenderer>();
    body->mesh = Text(data, "mesh", "Guard");
    body->sharedMaterial = Text(data, "material", "GuardPink");
    guard->firePoint = Child("FirePoint", &root, Vec(data, "firePoint", {0.3f, 1.4f, 0.6f}));
  });
}

GameObject* BuildEffect(const json& data, GameObject* parent) {
  return Build(data, parent, "Effect", [&](GameObject& root) {
    // Authored values first: the effect's OnEnable waits for the end of the build scope.
    auto* effect = root.AddComponent<RaceEffect>();
    Read(data, "lifetime", effect->lifetime);
    Read(data, "particles", effect->particleCount);
  });
}

void BuildTrack(const json& data, GameObject& level, float length) {
  GameObject* track = Child("Track", &level);
  auto* ground = track->AddComponent<RunnerRenderer>();
  ground->mesh = "Plane";
  ground->sharedMaterial = Text(data, "groundMaterial", "Sand");
  Child("StartLine", track)->AddComponent<RunnerRenderer>()->sharedMaterial = "LineWhite";
  Child("FinishLineMark", track, {0.0f, 0.0f, length})->AddComponent<RunnerRenderer>()->sharedMaterial = "LineRed";
}

DollController* BuildDoll(const json& data, GameObject& level, float length) {
  const json& d = data.value("doll", json::object());
  GameObject* object = Child("Doll", &level, Vec(d, "position", {0.0f, 0.0f, length + 8.0f}));
  object->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});  // the doll's face looks down the track
  auto* doll = object->AddComponent<DollController>();
  doll->animator = AddAnimator(*object, d);
  float headHeight = 5.0f;
  Read(d, "headHeight", headHeight);
  GameObject* head = Child("Head", object, {0.0f, headHeight, 0.0f});
  head->transform().SetLocalEulerAngles({0.0f, DollController::kFacing, 0.0f});
  doll->head = head;
  return doll;
}

FinishController* BuildFinish(const json& data, GameObject& level, float length) {
  GameObject* object = Child("Finish", &level);
  auto* finish = object->AddComponent<FinishController>();
  finish->finishLine = Child("FinishLine", object, {0.0f, 0.0f, length});
  finish->muzzlePrefab = Text(data, "muzzlePrefab");
  const std::string guardTemplate = Text(data, "guard", "RedLight/Guard");
  int i = 0;
  for (const auto& g : data.value("guards", json::array())) {
    GameObject* copy = RaceAssets::Instantiate(guardTemplate, object);
    if (!copy) throw std::runtime_error("guard template \"" + guardTemplate + "\" could not be built");
    copy->SetName(fmt::format("Guard{}", ++i));
    copy->transform().SetPosition(Vec(g, "position", engine::Vectors::zero));
    finish->pinkMen.emplace_back(copy->GetComponent<PinkMan>());
  }
  return finish;
}

GameObject* BuildLevel(const json& data, GameObject* parent) {
  return Build(data, parent, "RedLightLevel", [&](GameObject& root) {
    auto* level = root.AddComponent<RedLightLevelController>();
    Read(data, "ID", level->ID);
    Read(data, "greenLightRange", level->greenLightRange);
    Read(data, "time", level->time);
    if (auto it = data.find("levelSettings"); it != data.end()) ReadSettings(*it, level->levelSettings);
    level->bloodSmashNoBlood = Text(data, "bloodSmashNoBlood");
    level->defaultMaterial = Text(data, "defaultMaterial", "RunnerDefault");
    level->redMaterial = Text(data, "redMaterial", "RunnerCaught");
    level->greenMaterial = Text(data, "greenMaterial", "RunnerSafe");
    float length = 40.0f;
    Read(data, "trackLength", length);
    BuildTrack(data, root, length);
    level->dollController = BuildDoll(data, root, length);
    level->finishController = BuildFinish(data, root, length);
    auto* spawner = Child("BotSpawner", &root)->AddComponent<BotSpawner>();
    Read(data, "botPrefabs", spawner->botPrefabs);
    Read(data, "countInLine", spawner->countInLine);
    Read(data, "lineDistance", spawner->lineDistance);
    level->botSpawner = spawner;
    const std::string playerTemplate = Text(data, "player", "RedLight/Player");
    GameObject* player = RaceAssets::Instantiate(playerTemplate, &root);
    if (!player || !player->GetComponent<RedLightPlayer>())
      throw std::runtime_error("player template \"" + playerTemplate + "\" could not be built");
    player->transform().SetPosition(Vec(data, "playerStart", engine::Vectors::zero));
    level->player = player->GetComponent<RedLightPlayer>();
  });
}

GameObject* BuildHud(const json& data, GameObject* parent) {
  return Build(data, parent, "RedLightPanel", [&](GameObject& root) {
    auto* panel = root.AddComponent<UI::Panels::RedLightPanel>();
    panel->infoText = Child("InfoText", &root, {0.0f, 800.0f, 0.0f})->AddComponent<RaceText>();
    panel->timeText = Child("TimeText", &root, {0.0f, 880.0f, 0.0f})->AddComponent<RaceText>();
    auto* green = Child("GreenLight", &root, {-420.0f, 860.0f, 0.0f})->AddComponent<RaceImage>();
    green->sprite = Text(data, "greenLight", "LightGreen");
    green->enabled = false;
    auto* red = Child("RedLight", &root, {-420.0f, 860.0f, 0.0f})->AddComponent<RaceImage>();
    red->sprite = Text(data, "redLight", "LightRed");
    panel->greenLight = green;
    panel->redLight = red;
    GameObject* feedObject = Child("DeadList", &root, {400.0f, 400.0f, 0.0f});
    auto* feed = feedObject->AddComponent<DeadList>();
    Read(data, "cooldown", feed->cooldown);
    Read(data, "sprites", feed->sprites);
    feed->spawnPoint = Child("SpawnPoint", feedObject, Vec(data, "spawnPoint", {0.0f, 0.0f, 0.0f}));
    int32_t pool = 6;
    Read(data, "poolSize", pool);
    for (int32_t i = 0; i < pool; ++i) {
      GameObject* entry = Child(fmt::format("Item{}", i), feedObject);
      entry->SetActive(false);
      feed->items.push_back({entry->AddComponent<RaceImage>(), entry});
    }
  });
}

GameObject* BuildFinishPanel(const json& data, GameObject* parent) {
  return Build(data, parent, "RedLightFinishPanel", [&](GameObject& root) {
    auto* panel = root.AddComponent<UI::Panels::MiniGamePanels::FinishPanels::RedLightFinishPanel>();
    int32_t columns = 5, rows = 3;
    Read(data, "columns", columns);
    Read(data, "rows", rows);
    std::vector<std::string> sprites;
    Read(data, "sprites", sprites);
    for (int32_t i = 0; i < columns * rows; ++i) {
      const float x = (static_cast<float>(i % columns) - (columns - 1) * 0.5f) * 180.0f;
      const float y = -static_cast<float>(i / columns) * 200.0f;
      GameObject* portrait = Child(fmt::format("Portrait{}", i), &root, {x, y, 0.0f});
      auto* image = portrait->AddComponent<RaceImage>();
      if (!sprites.empty()) image->sprite = sprites[static_cast<size_t>(i) % sprites.size()];
      Child("StrikeOut", portrait)->AddComponent<RaceImage>()->sprite = Text(data, "strikeOut", "StrikeOut");
      panel->eliminationListItem.emplace_back(image);
    }
  });
}

}  // namespace

void RegisterRedLight(engine::World& world) {
  RaceClock::Install(world);
  RaceShell::RegisterAccessPoints();
  RaceAssets::RegisterAccessPoints();
  Level::LevelManager::RegisterAccessPoints();
  RedLightRunner::RegisterAccessPoints();
  RedLightBot::RegisterAccessPoints();
  RaceAssets::RegisterBuilder("RedLight.Level", BuildLevel);
  RaceAssets::RegisterBuilder("RedLight.Runner", BuildRunner);
  RaceAssets::RegisterBuilder("RedLight.Guard", BuildGuard);
  RaceAssets::RegisterBuilder("RedLight.Effect", BuildEffect);
  RaceAssets::RegisterBuilder("RedLight.Hud", BuildHud);
  RaceAssets::RegisterBuilder("RedLight.FinishPanel", BuildFinishPanel);
}

}  // namespace MiniGames::RedLight::Scripts
