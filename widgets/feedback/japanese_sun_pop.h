#pragma once
// A sunburst that pops in from nearly nothing (scale 0.01 to 1 over popDuration) while its ray
// layers keep turning, neighbours against each other (even layers counter-clockwise, odd ones
// clockwise). Hidden by its group until the first pop. Game clock.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace Orvane::UI::Widgets {

class JapaneseSunPop : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> parentCanvasGroup;
  std::vector<engine::Ref<engine::Image>> sunImages;
  bool playPopOnEnable = false;
  float popDuration = 0.3f;
  float turnSpeed = 10.0f;  // degrees per second
  bool isPopAnimationActive = false;
  double popAnimationStartTime = 0.0;

  void PlayPop();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void SetScale(float scale);
};

}  // namespace Orvane::UI::Widgets
