#pragma once
// One stage of a StageProgressWidget: a background (the active stage's own sprite), an optional
// icon, and a check mark on passed stages that shrinks in from a large scale as the stage is
// passed. The animation runs on the scaled game clock.
#include <functional>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "widgets/rows/stage_pass_animation.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::UI::Widgets {

class StageProgressWidgetKnob : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Image> iconImage;  // its object is hidden without an icon
  engine::Ref<engine::Image> checkImage;
  std::shared_ptr<engine::Sprite> standardBackgroundSprite;
  std::shared_ptr<engine::Sprite> activeBackgroundSprite;

  void Initialize(bool isActive, bool isChecked, float stagePassAnimationDuration,
                  float stagePassAnimationStartScale);
  void SetIcon(std::shared_ptr<engine::Sprite> iconSprite);
  void SetAsActiveItem();
  // Shows the check mark shrinking from the start scale to 1 while it fades in, then calls back.
  void PlayStagePassAnimation(std::function<void()> callback);
  bool IsStagePassAnimationActive() const { return _animation.active(); }

 protected:
  void Update() override;

 private:
  void ApplyCheck(float scale, float alpha);

  float _stagePassAnimationDuration = 0.0f;
  float _stagePassAnimationStartScale = 1.0f;
  StagePassAnimation _animation;
};

}  // namespace Orvane::UI::Widgets
