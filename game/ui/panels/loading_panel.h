#pragma once
// The loading screen: once shown it waits its loading time (scaled seconds), then reports.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Image;
}

namespace UI::Panels {

class LoadingPanel : public UIPanel {
 public:
  float loadingDuration = 3.0f;           // seconds
  float extendedDuration = 3.0f;          // seconds of the one extension
  engine::Event<bool> OnLoadingFinished;  // extended
  // A filled image that shows how much of the current wait has passed (optional).
  engine::Ref<engine::Image> progressFill;

  // A routine on this panel: waits loadingDuration (extendedDuration when extended), then
  // raises OnLoadingFinished(extended).
  void WaitLoadingDuration(bool extended);
  // Starts the extended wait.
  void ExtendLoading();

 protected:
  void OnShowPanel() override;
  void Update() override;

 private:
  engine::Routine Wait(float seconds, bool extended);

  double _waitStart = 0.0;  // scaled game time when the latest wait began
  float _waitDuration = 0.0f;
};

}  // namespace UI::Panels
