#include "widgets/tutorial/tutorial_eight_widget.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {

engine::Vector2 TutorialEightWidget::SampleFromEightShape(float factor) const {
  const float theta = 4.0f * std::numbers::pi_v<float> * factor;
  return {shapeSize.x * std::sin(theta / 2.0f), -shapeSize.y * std::sin(theta)};
}

void TutorialEightWidget::OnEnable() {
  if (handImage) _handStartPosition = handImage->transform().localPosition();
}

void TutorialEightWidget::Update() {
  if (!handImage) return;
  // Without a period the hand holds at the centre. The phase is taken in double, so a long run
  // keeps its precision.
  const double f = animationTime > 0.0f ? std::fmod(engine::Time::GameTime() / animationTime, 1.0) : 0.0;
  const engine::Vector2 p = SampleFromEightShape(static_cast<float>(f));
  handImage->transform().SetLocalPosition({p.x, p.y, _handStartPosition.z});
}

}  // namespace Orvane::UI::Widgets
