#include "game/level/level_manager.h"

#include "engine/core/access_points.h"

namespace Level {

engine::Event<LevelManager*> LevelManager::OnLevelCreated;

void LevelManager::RegisterAccessPoints() {
  engine::AccessPoints::Register("LevelManager.OnLevelCreated", [] { OnLevelCreated.Clear(); });
}

void LevelManager::Start() { OnLevelCreated.Invoke(this); }

}  // namespace Level
