/*
 * Keeps the mini-game HUDs inactive until a red-light level is created, then activates that HUD
 * and binds it to the level. The static event is subscribed in Awake and must be released in
 * OnDestroy.
 */
#include "game/ui/panels/gameplay_panel.h"

#include "engine/core/game_object.h"
#include "game/level/level_manager.h"

namespace UI::Panels {

void GameplayPanel::Awake() {
  // Added to the list so that the loops that switch HUDs off cover it too.
  if (redLightPanel) allPanels.push_back(&redLightPanel->gameObject());
  Level::LevelManager::OnLevelCreated.Add(this, &GameplayPanel::UpdateUI);
  for (auto& hud : allPanels)
    if (hud) hud->SetActive(false);
}

void GameplayPanel::OnDestroy() {
  Level::LevelManager::OnLevelCreated.Remove(this, &GameplayPanel::UpdateUI);
}

void GameplayPanel::UpdateUI(Level::LevelManager* level) {
  if (!level || level->gameType != Level::GameType::RedLight) return;
  for (auto& hud : allPanels)
    if (hud) hud->SetActive(false);
  if (!redLightPanel) return;
  redLightPanel->gameObject().SetActive(true);
  redLightPanel->Init(*level);
}

}  // namespace UI::Panels
