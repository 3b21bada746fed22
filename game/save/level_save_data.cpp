/*
 * Keeps the level number in the player prefs; stepping up or down goes through GetLevel, so it
 * starts from at least 1 even when the stored value is damaged.
 */
#include "game/save/level_save_data.h"

#include <algorithm>
#include <limits>

#include "engine/data/player_prefs.h"

namespace Save {

int32_t LevelSaveData::GetLevel() {
  if (!engine::PlayerPrefs::HasKey(Level)) {
    engine::PlayerPrefs::SetInt(Level, 1);
    return 1;
  }
  return std::max(engine::PlayerPrefs::GetInt(Level, 1), 1);
}

void LevelSaveData::SetLevel(int32_t level) { engine::PlayerPrefs::SetInt(Level, level); }

int32_t LevelSaveData::IncreaseLevel() {
  const int32_t level = GetLevel();
  // At the largest int32_t the level stays put, since adding 1 would be signed overflow.
  const int32_t next = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
  SetLevel(next);
  return next;
}

int32_t LevelSaveData::DecreaseLevel() {
  const int32_t previous = std::max(GetLevel() - 1, 1);
  SetLevel(previous);
  return previous;
}

}  // namespace Save
