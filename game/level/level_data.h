#pragma once
// The settings of one level: its ID (the key into the level table) and whether it is a tutorial.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/data/settings_field.h"
#include "game/level/level_manager.h"

class RuntimeLevelCreator;

namespace Game {

struct LevelData {
  int32_t levelID = 0;
  bool isTutorial = false;                     // tutorial levels are never chosen at random
  engine::Ref<Level::LevelManager> tempLevel;  // authoring preview

  // Builds the authoring preview through creator into tempLevel (the old one is removed first).
  void CreateTempLevel(RuntimeLevelCreator& creator);
  // Destroys the preview at once if it exists.
  void DeleteTempLevel();
};

ENGINE_SETTINGS(LevelData, levelID, isTutorial)

}  // namespace Game
