#pragma once
// What the shell's panels need from a mini-game's own UI: the HUD shown on the gameplay panel,
// bound to every new level of its type, and the result sub-panel shown on the success panel.
#include "engine/core/behaviour.h"

namespace Level {
class LevelManager;
}

namespace UI::Panels {

class MiniGameHud : public engine::Behaviour {
 public:
  // Binds the HUD to a level that has just started.
  virtual void Init(Level::LevelManager& level) = 0;
};

class MiniGameFinishPanel : public engine::Behaviour {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace UI::Panels
