/*
 * Announces a level to the OnLevelCreated listeners of its world when it starts.
 */
#include "game/level/level_manager.h"

namespace Level {

engine::WorldEvent<LevelManager*> LevelManager::OnLevelCreated;

void LevelManager::Start() { OnLevelCreated.Invoke(this); }

}  // namespace Level
