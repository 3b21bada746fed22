#pragma once
// The points where the shell reaches out of itself (the marketing SDK, the performance test, the
// confetti). Every default does nothing, so the shell runs on its own: loading then simply waits
// its loading time. An implementation is installed on the game manager.

class GameManager;

namespace UI::Panels {
class FinishSuccessPanel;
}

class ShellHooks {
 public:
  virtual ~ShellHooks() = default;

  // Asked when loading finished without an extension: false extends the loading once.
  virtual bool IsRemoteFetched() { return true; }
  // The game manager started, right after it subscribed to the end of gameplay.
  virtual void OnGameManagerStarted(GameManager&) {}
  // Inside InitializeAfterLoading, after the frame rate is set and before the menu is entered.
  virtual void OnLoadingCompleted(GameManager&) {}
  // The done button, before the menu is entered and the next level is built.
  virtual void OnFullyFinishGameplay(GameManager&) {}
  // The settings popup's page buttons.
  virtual void OpenTermsOfUsePage() {}
  virtual void OpenPrivacyPolicyPage() {}
  // The success panel, after its result sub-panel was shown / right after its emoji stopped.
  virtual void OnSuccessPanelShown(UI::Panels::FinishSuccessPanel&) {}
  virtual void OnSuccessPanelHidden(UI::Panels::FinishSuccessPanel&) {}
};
