#pragma once
// Press, drag to the drop target (its local position when the hint is built), release. One
// default cycle lasts 2.5 s.
#include "widgets/tutorial/tutorial_widget.h"

namespace engine {
class RectTransform;
}

namespace Orvane::UI::Widgets {

class TutorialDragDropWidget : public TutorialWidget {
 public:
  engine::Ref<engine::RectTransform> dropTarget;
  float pauseTime = 0.5f;
  float tapAnimationTime = 0.25f;
  float moveAnimationTime = 1.5f;

 protected:
  void ResetImages() override;
  void BuildSequence(engine::Sequence& sequence) override;
};

}  // namespace Orvane::UI::Widgets
