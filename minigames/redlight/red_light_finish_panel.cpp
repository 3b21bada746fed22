#include "minigames/redlight/red_light_finish_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/ui/image.h"

namespace UI::Panels::MiniGamePanels::FinishPanels {

using MiniGames::RedLight::Scripts::RaceClock;
using MiniGames::RedLight::Scripts::TimeKind;

namespace {
engine::GameObject* Overlay(engine::Image* image) {
  engine::GameObject& object = image->gameObject();
  return object.childCount() > 0 ? object.GetChild(0) : nullptr;
}
}  // namespace

void RedLightFinishPanel::Show() {
  for (auto& ref : eliminationListItem)
    if (engine::Image* image = ref.get())
      if (engine::GameObject* overlay = Overlay(image)) overlay->SetActive(false);
  EliminatePlayer();
}

void RedLightFinishPanel::EliminatePlayer() {
  _count = engine::Random::Range(5, 12);
  RaceClock* clock = RaceClock::Current();
  if (!clock) return;
  clock->Kill(_timer);
  _timer = clock->After(kStep, TimeKind::Scaled, [this] {
    _remaining = eliminationListItem;
    StrikeNext();
  }, this);
}

void RedLightFinishPanel::StrikeNext() {
  if (_count <= 0 || _remaining.empty()) return;
  --_count;
  const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(_remaining.size()));
  engine::Image* image = _remaining[pick].get();
  _remaining.erase(_remaining.begin() + pick);
  if (image)
    if (engine::GameObject* overlay = Overlay(image)) overlay->SetActive(true);
  if (RaceClock* clock = RaceClock::Current())
    _timer = clock->After(kStep, TimeKind::Scaled, [this] { StrikeNext(); }, this);
}

void RedLightFinishPanel::Hide() {
  if (RaceClock* clock = RaceClock::Current()) clock->Kill(_timer);
}

void RedLightFinishPanel::OnDisable() {
  // A routine stops with its host's deactivation.
  if (RaceClock* clock = RaceClock::Current()) clock->Kill(_timer);
}

}  // namespace UI::Panels::MiniGamePanels::FinishPanels
