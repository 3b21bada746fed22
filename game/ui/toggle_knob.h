#pragma once
// The look of an on/off switch: a knob that slides to the right while its toggle is on and to
// the left while off, over a track tinted with the on or the off colour. Follows the toggle's
// value however it was set.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class GameObject;
class Graphic;
class Toggle;
}  // namespace engine

namespace UI {

class ToggleKnob : public engine::Behaviour {
 public:
  static constexpr float kSlideTime = 0.12f;  // seconds from one end to the other

  engine::Ref<engine::GameObject> knob;
  engine::Ref<engine::Graphic> track;
  float offX = -40.0f, onX = 40.0f;  // the knob's anchored x at each end
  engine::Color onColor{0.18f, 0.8f, 0.44f, 1.0f}, offColor{0.72f, 0.72f, 0.75f, 1.0f};

 protected:
  void Start() override;
  void Update() override;

 private:
  void Follow(bool instant);
  engine::Ref<engine::Toggle> _toggle;
};

}  // namespace UI
