/*
 * Replaces a level's authoring preview: the old object is destroyed at once, then the reference
 * takes the new level, or null when the build fails.
 */
#include "game/level/level_data.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/level/runtime_level_creator.h"

namespace Game {

void LevelData::CreateTempLevel(RuntimeLevelCreator& creator) {
  DeleteTempLevel();
  tempLevel = creator.CreatePreviewLevel(levelID);
}

void LevelData::DeleteTempLevel() {
  if (Level::LevelManager* level = tempLevel.get()) engine::DestroyImmediate(&level->gameObject());
  tempLevel.Reset();
}

}  // namespace Game
