#include "game/ui/panels/start_button.h"

#include "game/game_manager.h"

namespace UI::Panels {

void StartButton::OnPointerDown(engine::PointerEventData& eventData) {
  engine::Button::OnPointerDown(eventData);
  // A hidden menu lets hits through; this also keeps a disabled button from starting a race.
  if (!IsInteractable()) return;
  if (GameManager* manager = GameManager::Instance()) manager->StartGameplay();
}

}  // namespace UI::Panels
