#pragma once
// Base of the full-screen panels: shown and hidden through the canvas group on its object, with
// three hooks for the panels' own work (overrides call the base first).
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class GameManager;

namespace engine {
class CanvasGroup;
}

namespace UI::Panels {

class UIPanel : public engine::Behaviour {
 public:
  engine::Event<> OnPanelShown;
  engine::Event<> OnPanelHidden;

  bool IsShown() const { return _isShown; }
  // The manager handed over after loading; null before.
  ::GameManager* GameManager() const;
  // The canvas group on the panel's object, looked up once; null (logged) when there is none.
  engine::CanvasGroup* CanvasGroup();

  // Stores the manager, then OnInitialize.
  void Initialize(::GameManager* gameManager);
  // IsShown, OnShowPanel, then OnPanelShown.
  void ShowPanel();
  // IsShown cleared, OnHidePanel, then OnPanelHidden.
  void HidePanel();

 protected:
  virtual void OnInitialize() {}
  // Hidden: transparent, not interactable, lets hits through.
  virtual void OnHidePanel();
  // Shown: opaque, interactable, blocks hits.
  virtual void OnShowPanel();

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<::GameManager> _gameManager;
  bool _isShown = false;
  bool _missingGroupLogged = false;
};

// Shows or hides an object's canvas group: opacity, interactivity and hit blocking together.
void SetGroupVisible(engine::CanvasGroup& group, bool visible);

}  // namespace UI::Panels
