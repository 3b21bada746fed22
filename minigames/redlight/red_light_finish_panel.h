#pragma once
// The success panel's sub-panel: a grid of contestant portraits on which a random number (5 to
// 11) are struck out one after another, every 0.5 s (scaled), in a routine of the panel.
// Decoration only.
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_handle.h"
#include "game/ui/panels/mini_game_panels.h"

namespace engine {
class Image;
}

namespace UI::Panels::MiniGamePanels::FinishPanels {

class RedLightFinishPanel : public MiniGameFinishPanel {
 public:
  static constexpr float kStep = 0.5f;

  // The portraits; each one's first child object is its strike-out overlay.
  std::vector<engine::Ref<engine::Image>> eliminationListItem;

  // The success panel shows it: every overlay off, then the strike-out sequence.
  void Show() override;
  // Stops the sequence.
  void Hide() override;
  void EliminatePlayer();

 private:
  engine::Routine StrikeOut(int count);

  engine::RoutineHandle _sequence;
};

}  // namespace UI::Panels::MiniGamePanels::FinishPanels
