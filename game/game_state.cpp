/*
 * Turns a state into text; the switch has no default, so compilers can warn when an enumerator
 * lacks a case.
 */
#include "game/game_state.h"

const char* ToString(GameState state) {
  switch (state) {
    case GameState::None: return "None";
    case GameState::Loading: return "Loading";
    case GameState::Menu: return "Menu";
    case GameState::Gameplay: return "Gameplay";
    case GameState::FinishSuccess: return "FinishSuccess";
    case GameState::FinishFail: return "FinishFail";
  }
  return "Unknown";
}
