#pragma once
// The bar between two stages of a StageProgressWidget; passing the stage before it fills it from
// empty to full on the scaled game clock.
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "widgets/rows/stage_pass_animation.h"

namespace engine {
class Image;
}

namespace Orvane::UI::Widgets {

class StageProgressWidgetFillBar : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> fillImage;  // a filled image

  void Initialize(bool isFilled, float stagePassAnimationDuration);
  void PlayStagePassAnimation(std::function<void()> callback);
  bool IsStagePassAnimationActive() const { return _animation.active(); }

 protected:
  void Update() override;

 private:
  float _stagePassAnimationDuration = 0.0f;
  StagePassAnimation _animation;
};

}  // namespace Orvane::UI::Widgets
