#pragma once
// The clock of a knob's or a bar's stage-pass animation on the scaled game clock: when it
// started, how long it lasts, and the callback to run once when it ends.
#include <functional>

namespace Orvane::UI::Widgets {

class StagePassAnimation {
 public:
  bool active() const { return _isStagePassAnimationActive; }
  void Start(float duration, std::function<void()> finishCallback);
  // The share of the animation played at the game clock's now, 0..1 (1 for no duration).
  float Fraction() const;
  // Ends it and runs the callback once (taken out first, so the callback may start another).
  void Finish();

 private:
  bool _isStagePassAnimationActive = false;
  double _stagePassAnimationStartTime = 0.0;
  float _stagePassAnimationDuration = 0.0f;
  std::function<void()> _stagePassAnimationFinishCallback;
};

}  // namespace Orvane::UI::Widgets
