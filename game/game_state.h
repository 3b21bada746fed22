#pragma once
// The app-level states of the game, in the order a run passes through them.
#include <cstdint>

enum class GameState : int32_t {
  None = 0,           // before the game manager has started
  Loading = 1,        // the loading screen is up; no level is built yet
  Menu = 2,           // the current level is built and waits behind the menu
  Gameplay = 3,       // a race is running
  FinishSuccess = 4,  // the race was won
  FinishFail = 5,     // the race was lost
};

// The enumerator's name ("FinishSuccess"); "Unknown" for a value outside the enumeration.
const char* ToString(GameState state);
