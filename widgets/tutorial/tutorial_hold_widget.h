#pragma once
// Press and hold in place: the ring pulses twice and grows twice while the hand is down.
// One default cycle lasts 3.75 s.
#include "widgets/tutorial/tutorial_widget.h"

namespace Orvane::UI::Widgets {

class TutorialHoldWidget : public TutorialWidget {
 public:
  float pauseTime = 1.5f;
  float tapAnimationTime = 0.25f;
  float holdAnimationTime = 2.0f;

 protected:
  void ResetImages() override;
  void BuildSequence(engine::Sequence& sequence) override;
};

}  // namespace Orvane::UI::Widgets
