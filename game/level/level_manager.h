#pragma once
// Base of the root component of every built level.
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/world_local.h"

namespace Level {

enum class GameType : int32_t { RedLight = 0 };

class LevelManager : public engine::Behaviour {
 public:
  // Raised by every level when it starts (the first frame after it was built).
  static engine::WorldEvent<LevelManager*> OnLevelCreated;  // each world has its own

  GameType gameType = GameType::RedLight;
  bool isActive = false;  // the level's race is running (the mini-game sets and clears it)
  std::string ID;         // authored identifier text

  // Starts the level's race when gameplay starts.
  virtual void StartLevel() = 0;

 protected:
  // Raises OnLevelCreated; derived levels call it first from their own Start.
  void Start() override;
};

}  // namespace Level
