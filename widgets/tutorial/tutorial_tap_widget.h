#pragma once
// Tap in place: the hand presses (scale 0.8) and lifts while the ring flashes and spreads.
// One default cycle lasts 2 s.
#include "widgets/tutorial/tutorial_widget.h"

namespace Orvane::UI::Widgets {

class TutorialTapWidget : public TutorialWidget {
 public:
  float pauseTime = 1.5f;
  float animationTime = 0.5f;

 protected:
  void ResetImages() override;
  void BuildSequence(engine::Sequence& sequence) override;
};

}  // namespace Orvane::UI::Widgets
