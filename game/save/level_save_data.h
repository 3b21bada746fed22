#pragma once
// The player's progress: the 1-based number of the level the player is on.
#include <cstdint>

namespace Save {

class LevelSaveData {
 public:
  static constexpr const char* Level = "Level";

  // The stored level; the first read stores 1. A damaged value below 1 reads as 1.
  static int32_t GetLevel();
  static void SetLevel(int32_t level);
  // Stores and returns the stored level + 1.
  static int32_t IncreaseLevel();
  // Stores and returns the stored level - 1, at least 1.
  static int32_t DecreaseLevel();
};

}  // namespace Save
