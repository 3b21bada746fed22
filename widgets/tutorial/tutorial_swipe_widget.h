#pragma once
// Press, then swipe swipeDistance towards swipeAngle (degrees, 0 right, counter-clockwise)
// while hand and ring fade out. One default cycle lasts 1.5 s.
#include "widgets/tutorial/tutorial_widget.h"

namespace Orvane::UI::Widgets {

class TutorialSwipeWidget : public TutorialWidget {
 public:
  float swipeAngle = 0.0f;
  float swipeDistance = 400.0f;
  float pauseTime = 0.5f;
  float tapAnimationTime = 0.25f;
  float swipeAnimationTime = 0.75f;

 protected:
  void ResetImages() override;
  void BuildSequence(engine::Sequence& sequence) override;

 private:
  float _depth = 0.0f;  // the hand's local depth before the reset
};

}  // namespace Orvane::UI::Widgets
