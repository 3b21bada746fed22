#include "game/ui/panels/loading_panel.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace UI::Panels {

void LoadingPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  WaitLoadingDuration(false);
}

void LoadingPanel::WaitLoadingDuration(bool extended) {
  _waits.push_back({extended ? extendedDuration : loadingDuration, engine::Time::GameTime(), extended});
  if (progressFill) progressFill->SetFillAmount(0.0f);
}

void LoadingPanel::ExtendLoading() { WaitLoadingDuration(true); }

void LoadingPanel::OnDisable() { _waits.clear(); }

void LoadingPanel::Update() {
  if (_waits.empty()) return;
  const double now = engine::Time::GameTime();
  const Wait& latest = _waits.back();
  if (progressFill)
    progressFill->SetFillAmount(
        latest.duration > 0.0f ? static_cast<float>(std::min((now - latest.startTime) / latest.duration, 1.0)) : 1.0f);
  // Finished waits leave the list before they report: a listener may start another.
  std::vector<Wait> due;
  for (auto it = _waits.begin(); it != _waits.end();) {
    if (now - it->startTime >= it->duration) {
      due.push_back(*it);
      it = _waits.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& wait : due) OnLoadingFinished.Invoke(wait.extended);
}

}  // namespace UI::Panels
