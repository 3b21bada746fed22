#pragma once
// A hand that moves continuously along a figure eight centred on the widget: shapeSize.x to each
// side, shapeSize.y up and down, one figure per animationTime, phased by the game clock (not by
// when the widget was shown). No sequence.
#include "engine/math/vector.h"
#include "widgets/tutorial/tutorial_widget.h"

namespace Orvane::UI::Widgets {

class TutorialEightWidget : public TutorialWidget {
 public:
  float animationTime = 2.0f;
  engine::Vector2 shapeSize{200.0f, 70.0f};

  // The point of the figure at factor 0..1 (one figure eight); it starts at the centre moving
  // right and down.
  engine::Vector2 SampleFromEightShape(float factor) const;

 protected:
  void OnEnable() override;
  void Update() override;
  void ResetImages() override {}
  void BuildSequence(engine::Sequence&) override {}

 private:
  engine::Vector3 _handStartPosition{0.0f};
};

}  // namespace Orvane::UI::Widgets
