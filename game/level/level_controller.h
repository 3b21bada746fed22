#pragma once
// Decides which level is played next, builds it and keeps the player's progress.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"

class RuntimeLevelCreator;

enum class LevelTestMode : int32_t { ID = 0, Prefab = 1, ShowData = 2 };

class LevelController : public engine::Behaviour {
 public:
  static constexpr const char* kInvalidLevelId = "Invalid level id: {0}";

  using LevelDataRef = std::shared_ptr<Game::LevelData>;

  // Authored settings.
  std::string levelOrder;  // campaign: level IDs separated by commas
  engine::Ref<RuntimeLevelCreator> runtimeLevelCreator;
  std::vector<LevelDataRef> levelData;  // every level that exists
  bool isRandomActive = false;          // after the campaign, random non-tutorial levels
  bool debugMode = false;               // build through the test path; cleared at start
  LevelTestMode levelTestMode = LevelTestMode::ID;
  int32_t testLevelID = 0;
  std::string testLevelPrefab;  // template name for the Prefab test path

  // Run-time state.
  std::vector<int32_t> levelOrderID;
  std::vector<LevelDataRef> orderedLevelData;
  std::vector<LevelDataRef> levelDataRandom;
  bool isRandom = false;
  int32_t currentLevelIndex = 0;
  int32_t levelCount = 0;
  LevelDataRef activeLevelData;
  engine::Ref<Level::LevelManager> activeLevel;
  int32_t currentLevelID = 0;

  // Advances the index (unless retry) and the stored level.
  void IncreaseLevel(bool retry);
  // Steps the index and the stored level back.
  void DecreaseLevel();
  // Builds the level at the current index into activeLevel; a configuration fault is logged and
  // leaves no level.
  void CreateLevelRuntime();
  // Destroys activeLevel at the end of the frame.
  void DestroyLevel();
  // DestroyLevel, then CreateLevelRuntime.
  void PrepareNewLevel();
  // Builds the first level of levelData with this ID (else the first entry) for the test path.
  void FindLevel(int32_t id);

  // The IDs of an order text: pieces between commas, trimmed, that parse as 32-bit integers.
  static std::vector<int32_t> ParseLevelOrder(std::string_view order);

 protected:
  void Start() override;

 private:
  void BuildLevelLists();
  void ComputeStartingIndex();
  // A random index into levelDataRandom, or nothing when it is empty.
  std::optional<int32_t> RandomIndex() const;
  int32_t CampaignSize() const { return static_cast<int32_t>(orderedLevelData.size()); }
  const std::vector<LevelDataRef>& CurrentList() const {
    return isRandom ? levelDataRandom : orderedLevelData;
  }
  void Build(const LevelDataRef& data);
};
