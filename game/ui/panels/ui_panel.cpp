/*
 * Gives the panels their common show and hide sequence: the flag changes, the virtual hook
 * switches the canvas group, and the event tells listeners.
 */
#include "game/ui/panels/ui_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "game/game_manager.h"

namespace UI::Panels {

void SetGroupVisible(engine::CanvasGroup& group, bool visible) {
  group.SetAlpha(visible ? 1.0f : 0.0f);
  group.SetInteractable(visible);
  group.SetBlocksRaycasts(visible);
}

::GameManager* UIPanel::GameManager() const { return _gameManager.get(); }

engine::CanvasGroup* UIPanel::CanvasGroup() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  // While the group is missing, each call looks again, but the error is logged once per panel.
  if (!_canvasGroup && !_missingGroupLogged) {
    engine::Log::Error("UIPanel: the panel \"{}\" has no canvas group", gameObject().name());
    _missingGroupLogged = true;
  }
  return _canvasGroup.get();
}

void UIPanel::Initialize(::GameManager* gameManager) {
  _gameManager = gameManager;
  OnInitialize();
}

void UIPanel::ShowPanel() {
  // Set before the hook, so overrides and listeners already see the new state.
  _isShown = true;
  OnShowPanel();
  OnPanelShown.Invoke();
}

// Does not ask whether the panel was shown, so a forced hide also runs the hook and raises the
// event.
void UIPanel::HidePanel() {
  _isShown = false;
  OnHidePanel();
  OnPanelHidden.Invoke();
}

void UIPanel::OnShowPanel() {
  if (engine::CanvasGroup* group = CanvasGroup()) SetGroupVisible(*group, true);
}

void UIPanel::OnHidePanel() {
  if (engine::CanvasGroup* group = CanvasGroup()) SetGroupVisible(*group, false);
}

}  // namespace UI::Panels
