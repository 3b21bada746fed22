/*
 * Times the loading screen: a routine waits and raises OnLoadingFinished, while Update works out
 * the bar's fill from the same start and duration. An extension resets both, so the bar begins
 * again from empty.
 */
#include "game/ui/panels/loading_panel.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/ui/image.h"

namespace UI::Panels {

void LoadingPanel::OnShowPanel() {
  UIPanel::OnShowPanel();
  WaitLoadingDuration(false);
}

void LoadingPanel::WaitLoadingDuration(bool extended) {
  _waitStart = engine::Time::GameTime();
  _waitDuration = extended ? extendedDuration : loadingDuration;
  engine::StartRoutine(this, Wait(_waitDuration, extended));
}

void LoadingPanel::ExtendLoading() { WaitLoadingDuration(true); }

engine::Routine LoadingPanel::Wait(float seconds, bool extended) {
  co_yield engine::WaitForSeconds(seconds);
  OnLoadingFinished.Invoke(extended);
}

void LoadingPanel::Update() {
  if (!progressFill || !IsShown()) return;
  const double elapsed = engine::Time::GameTime() - _waitStart;
  // 1.5 s into a 3 s wait fills 0.5; the cap holds late frames at 1, and a zero duration counts as
  // full.
  progressFill->SetFillAmount(
      _waitDuration > 0.0f ? static_cast<float>(std::min(elapsed / _waitDuration, 1.0)) : 1.0f);
}

}  // namespace UI::Panels
