#pragma once
// The loading screen: once shown it waits its loading time (scaled seconds), then reports.
#include "engine/core/event.h"
#include "game/ui/panels/ui_panel.h"

namespace UI::Panels {

class LoadingPanel : public UIPanel {
 public:
  float loadingDuration = 3.0f;   // seconds
  float extendedDuration = 3.0f;  // seconds of the one extension
  engine::Event<bool> OnLoadingFinished;  // extended

  // Waits loadingDuration (extendedDuration when extended), then raises OnLoadingFinished.
  void WaitLoadingDuration(bool extended);
  // Starts the extended wait.
  void ExtendLoading();

 protected:
  void OnShowPanel() override;
};

}  // namespace UI::Panels
