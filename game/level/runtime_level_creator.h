#pragma once
// Builds levels from their templates through the level table (level ID text -> template name).
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/level/level_data.h"
#include "game/level/level_manager.h"
#include "game/serializable_dictionary.h"

using LevelDictionary = SerializableDictionary<std::string, std::string>;

class RuntimeLevelCreator : public engine::Behaviour {
 public:
  static constexpr const char* kLevelTable = "LevelInfo";
  static constexpr const char* kPreviewTable = "StagesInfo";
  static constexpr const char* kLevelFolder = "Levels/";
  static constexpr const char* kDuplicatedLevelId = "Duplicated level id: ";
  static constexpr const char* kLevelName = "Level {0}";

  // Builds the level of levelData under this object, named "Level <id>"; null after logging
  // when the ID has no table entry or the template is missing or has no level on its root.
  Level::LevelManager* CreateLevel(const Game::LevelData& levelData);
  // The authoring preview: the template named for levelID in "StagesInfo"; null when unknown.
  Level::LevelManager* CreatePreviewLevel(int32_t levelID);

  const LevelDictionary& levelIdTable() const { return _levelIdTable; }
  Level::LevelManager* lastLevel() const { return _levelController.get(); }

 protected:
  void Awake() override;

 private:
  // The table of a level-table resource; false after logging when it cannot be read.
  static bool LoadTable(const char* resource, LevelDictionary& table);
  Level::LevelManager* Build(int32_t levelID, const std::string& templateName);

  LevelDictionary _levelIdTable;
  engine::Ref<Level::LevelManager> _levelController;
};
