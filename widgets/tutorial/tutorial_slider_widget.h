#pragma once
// Press, then slide to one end of slideDistance along slideAngle (degrees), across to the other
// end and back to the centre. The moves and the wait take slideAnimationTime; one default cycle
// lasts 3.5 s.
#include "widgets/tutorial/tutorial_widget.h"

namespace Orvane::UI::Widgets {

class TutorialSliderWidget : public TutorialWidget {
 public:
  float slideAngle = 0.0f;
  float slideDistance = 400.0f;
  float pauseTime = 1.0f;
  float tapAnimationTime = 0.25f;
  float slideAnimationTime = 2.0f;

 protected:
  void ResetImages() override;
  void BuildSequence(engine::Sequence& sequence) override;

 private:
  float _depth = 0.0f;  // the hand's local depth before the reset
};

}  // namespace Orvane::UI::Widgets
