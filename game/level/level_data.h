#pragma once
// The settings of one level: its ID (the key into the level table) and whether it is a tutorial.
#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/data/json_reader.h"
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

// Level IDs are table keys: at most kMaxLevelID.
inline constexpr int32_t kMaxLevelID = 1000000;
inline void ReadFields(const engine::JsonReader& r, LevelData& out) {
  r.Read("levelID", out.levelID, engine::IntRange{0, kMaxLevelID});
  r.Read("isTutorial", out.isTutorial);
}

}  // namespace Game
