#pragma once
// The loading screen: once shown it waits its loading time (scaled seconds), then reports.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Image;
}

namespace UI::Panels {

class LoadingPanel : public UIPanel {
 public:
  float loadingDuration = 3.0f;   // seconds
  float extendedDuration = 3.0f;  // seconds of the one extension
  engine::Event<bool> OnLoadingFinished;  // extended
  // A filled image that shows how much of the current wait has passed (optional).
  engine::Ref<engine::Image> progressFill;

  // Waits loadingDuration (extendedDuration when extended) over the next frames, then raises
  // OnLoadingFinished(extended). Like a routine, it stops while the panel is inactive.
  void WaitLoadingDuration(bool extended);
  // Starts the extended wait.
  void ExtendLoading();

 protected:
  void OnShowPanel() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Wait {
    float duration;
    double startTime;  // scaled game time when the wait began
    bool extended;
  };
  std::vector<Wait> _waits;
};

}  // namespace UI::Panels
