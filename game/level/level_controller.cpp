/*
 * Turns the authored level list and the saved level count into the level to build. Start makes two
 * lists, the campaign in its written order and the non-tutorial levels for random play, then picks
 * an index. isRandom says which list currentLevelIndex refers to, so the two must change together.
 * IncreaseLevel and DecreaseLevel only move the index and the saved count; the scene changes when
 * DestroyLevel and then CreateLevelRuntime are called.
 */
#include "game/level/level_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "game/level/runtime_level_creator.h"
#include "game/save/level_save_data.h"

namespace {

constexpr const char* kWhitespace = " \t\r\n\v\f";

// For " 12 " first is 1 and the last kept position is 2, so two characters remain. Text of only
// whitespace gives an empty view.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

}  // namespace

// "3, x,,7" gives 3 and 7: pieces that do not parse, empty ones included, are dropped without a
// message. An empty order gives no IDs.
std::vector<int32_t> LevelController::ParseLevelOrder(std::string_view order) {
  std::vector<int32_t> ids;
  order = Trim(order);
  while (true) {
    const size_t comma = order.find(',');
    if (auto id = engine::ParseInt32(Trim(order.substr(0, comma)))) ids.push_back(*id);
    // The last piece has no comma after it, so the loop ends only once that piece has been parsed.
    if (comma == std::string_view::npos) break;
    order.remove_prefix(comma + 1);
  }
  return ids;
}

void LevelController::Start() {
  // The lists must exist first, because the starting index depends on the campaign's size.
  BuildLevelLists();
  debugMode = false;
  ComputeStartingIndex();
}

void LevelController::BuildLevelLists() {
  levelOrderID = ParseLevelOrder(levelOrder);
  levelDataRandom.clear();
  // Null entries are left out, so code that takes a level from this list can use it unchecked.
  for (const auto& data : levelData)
    if (data && !data->isTutorial) levelDataRandom.push_back(data);
  orderedLevelData.clear();
  for (int32_t id : levelOrderID) {
    auto it = std::find_if(levelData.begin(), levelData.end(),
                           [id](const LevelDataRef& d) { return d && d->levelID == id; });
    // An unknown ID shortens the campaign and later levels move up one index. An ID written twice
    // is kept twice.
    if (it == levelData.end()) {
      engine::Log::Error(kInvalidLevelId, id);
      continue;
    }
    orderedLevelData.push_back(*it);
  }
}

std::optional<int32_t> LevelController::RandomIndex() const {
  if (levelDataRandom.empty()) return std::nullopt;
  return engine::Random::Range(0, static_cast<int32_t>(levelDataRandom.size()));
}

void LevelController::ComputeStartingIndex() {
  levelCount = Save::LevelSaveData::GetLevel();
  const int32_t n = CampaignSize();
  // With no random levels to choose from, this falls through to the campaign.
  if (isRandomActive && levelCount >= n) {
    if (auto index = RandomIndex()) {
      isRandom = true;
      currentLevelIndex = *index;
      return;
    }
  }
  isRandom = false;
  // The saved count starts from 1 and the index from 0: with 5 levels, count 7 gives 6 % 5 = 1,
  // the second level. The check on n avoids a division by zero.
  currentLevelIndex = n > 0 ? (levelCount - 1) % n : 0;
}

void LevelController::IncreaseLevel(bool retry) {
  if (!retry) {
    const int32_t n = CampaignSize();
    currentLevelIndex += 1;
    // levelCount is still the count from before this increase; it is updated at the end.
    std::optional<int32_t> random = isRandomActive && levelCount >= n ? RandomIndex() : std::nullopt;
    isRandom = random.has_value();
    if (random)
      currentLevelIndex = *random;
    else
      currentLevelIndex = n > 0 ? currentLevelIndex % n : 0;
  }
  levelCount = Save::LevelSaveData::IncreaseLevel();
}

void LevelController::DecreaseLevel() {
  // Stops at the first level instead of wrapping to the last.
  currentLevelIndex = std::max(currentLevelIndex - 1, 0);
  std::optional<int32_t> random = levelCount >= CampaignSize() ? RandomIndex() : std::nullopt;
  isRandom = random.has_value();
  if (random) currentLevelIndex = *random;
  levelCount = Save::LevelSaveData::DecreaseLevel();
}

void LevelController::CreateLevelRuntime() {
  const auto& list = CurrentList();
  // Catches an empty list as well as a bad index. Returning here leaves activeLevelData and
  // currentLevelID as they were.
  if (currentLevelIndex < 0 || currentLevelIndex >= static_cast<int32_t>(list.size())) {
    if (list.empty())
      engine::Log::Error("LevelController.CreateLevelRuntime: the {} is empty; no level is built",
                         isRandom ? "random level list" : "campaign");
    else
      engine::Log::Error("LevelController.CreateLevelRuntime: level index {} is outside a list of {}",
                         currentLevelIndex, list.size());
    return;
  }
  activeLevelData = list[currentLevelIndex];
  if (!debugMode) {
    Build(activeLevelData);
    currentLevelID = activeLevelData->levelID;
    return;
  }
  switch (levelTestMode) {
    case LevelTestMode::Prefab: {
      engine::GameObject* copy = engine::Templates::Instantiate(testLevelPrefab, &gameObject());
      activeLevel = copy ? copy->GetComponent<Level::LevelManager>() : nullptr;
      // A test prefab has no level data of its own, so -1 stands in for an ID.
      currentLevelID = -1;
      return;
    }
    // May replace activeLevelData, which is why the ID is read only after the switch.
    case LevelTestMode::ID: FindLevel(testLevelID); break;
    case LevelTestMode::ShowData: activeLevel = nullptr; break;
  }
  currentLevelID = activeLevelData ? activeLevelData->levelID : 0;
}

void LevelController::FindLevel(int32_t id) {
  auto it = std::find_if(levelData.begin(), levelData.end(),
                         [id](const LevelDataRef& d) { return d && d->levelID == id; });
  // An unknown ID falls back to the first entry; the next check covers an empty list and a null
  // first entry.
  if (it == levelData.end()) it = levelData.begin();
  if (it == levelData.end() || !*it) {
    engine::Log::Error("LevelController.FindLevel: there is no level data");
    return;
  }
  activeLevelData = *it;
  Build(activeLevelData);
}

void LevelController::Build(const LevelDataRef& data) {
  // Cleared first, so a missing creator leaves no level rather than a reference to the previous
  // one.
  activeLevel = nullptr;
  if (!runtimeLevelCreator) {
    engine::Log::Error("LevelController.CreateLevelRuntime: no runtime level creator is set");
    return;
  }
  activeLevel = runtimeLevelCreator->CreateLevel(*data);
}

void LevelController::DestroyLevel() {
  // Destruction waits until the end of the frame, so the old level can briefly exist beside its
  // replacement.
  if (Level::LevelManager* level = activeLevel.get()) engine::Destroy(&level->gameObject());
  engine::Resources::UnloadUnusedAssets();
}

void LevelController::PrepareNewLevel() {
  DestroyLevel();
  CreateLevelRuntime();
}
