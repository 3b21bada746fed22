#include "widgets/rows/stage_pass_animation.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace Orvane::UI::Widgets {

void StagePassAnimation::Start(float duration, std::function<void()> finishCallback) {
  _stagePassAnimationStartTime = engine::Time::GameTime();
  _stagePassAnimationDuration = duration;
  _stagePassAnimationFinishCallback = std::move(finishCallback);
  _isStagePassAnimationActive = true;
}

float StagePassAnimation::Fraction() const {
  if (!(_stagePassAnimationDuration > 0.0f)) return 1.0f;  // a zero-length animation is over at once
  const double elapsed = engine::Time::GameTime() - _stagePassAnimationStartTime;
  return engine::Clamp01(static_cast<float>(elapsed / _stagePassAnimationDuration));
}

void StagePassAnimation::Finish() {
  _isStagePassAnimationActive = false;
  auto callback = std::move(_stagePassAnimationFinishCallback);
  _stagePassAnimationFinishCallback = nullptr;
  if (callback) callback();
}

}  // namespace Orvane::UI::Widgets
