#pragma once
// The success panel's sub-panel: a grid of contestant portraits on which a random number (5 to
// 11) are struck out one after another, every 0.5 s (scaled). Decoration only.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "minigames/redlight/race_clock.h"

namespace MiniGames::RedLight::Scripts {
class RaceImage;
}

namespace UI::Panels::MiniGamePanels::FinishPanels {

class RedLightFinishPanel : public engine::Behaviour {
 public:
  static constexpr float kStep = 0.5f;

  // The portraits; each one's first child object is its strike-out overlay.
  std::vector<engine::Ref<MiniGames::RedLight::Scripts::RaceImage>> eliminationListItem;

  // The success panel shows it: every overlay off, then the strike-out sequence.
  void Show();
  void EliminatePlayer();

 protected:
  void OnDisable() override;

 private:
  void StrikeNext();

  std::vector<engine::Ref<MiniGames::RedLight::Scripts::RaceImage>> _remaining;
  int _count = 0;
  MiniGames::RedLight::Scripts::TimerHandle _timer;
};

}  // namespace UI::Panels::MiniGamePanels::FinishPanels
