/*
 * Plays the strike-out show in one routine whose handle is shared by start and stop: starting
 * again stops the running sequence first, while hiding stops it and leaves the overlays as they
 * are.
 */
#include "minigames/redlight/red_light_finish_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/ui/image.h"

namespace UI::Panels::MiniGamePanels::FinishPanels {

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
  engine::StopRoutine(_sequence);
  _sequence = engine::StartRoutine(this, StrikeOut(engine::Random::Range(5, 12)));
}

engine::Routine RedLightFinishPanel::StrikeOut(int count) {
  co_yield engine::WaitForSeconds(kStep);
  // Drawing from a copy and erasing each pick keeps a portrait from being struck twice and leaves
  // the panel's own list whole for the next Show().
  std::vector<engine::Ref<engine::Image>> remaining = eliminationListItem;
  for (int i = 0; i < count && !remaining.empty(); ++i) {
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(remaining.size()));
    engine::Image* image = remaining[pick].get();
    remaining.erase(remaining.begin() + pick);
    // A portrait that is gone still uses up its turn and its step.
    if (image)
      if (engine::GameObject* overlay = Overlay(image)) overlay->SetActive(true);
    co_yield engine::WaitForSeconds(kStep);
  }
}

void RedLightFinishPanel::Hide() { engine::StopRoutine(_sequence); }

}  // namespace UI::Panels::MiniGamePanels::FinishPanels
