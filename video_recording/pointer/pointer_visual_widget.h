#pragma once
// One styled hand pointer: its image moves to screen points, is sized by height with the
// sprite's aspect kept, and shrinks to ClickScaleAmount while pressed (click style Scale).
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"
#include "video_recording/recording_enums.h"

namespace engine {
class Image;
}

namespace Orvane::Creative::VideoRecording {

class PointerVisualWidget : public engine::Behaviour {
 public:
  static constexpr float ClickScaleAmount = 0.75f;
  static constexpr float ClickScaleDuration = 0.1f;

  engine::Ref<engine::Image> pointerImage;

  // Native size first, then height = size and width = native width / native height x size.
  void SetSize(int size);
  // A screen point in pixels; the pointer stays where it was when the point does not convert.
  void SetPosition(engine::Vector2 screenSpacePos);
  void SetPointerDown();
  void SetPointerUp();
  void SetClickStyle(ClickStyle clickStyle) { _clickStyle = clickStyle; }
  ClickStyle clickStyle() const { return _clickStyle; }

 protected:
  void OnDestroy() override;

 private:
  // Cuts the running press or release short where it is and, with Scale, scales to target.
  void Press(float target);

  ClickStyle _clickStyle = ClickStyle::Scale;
  engine::Sequence _clickSequence;
};

}  // namespace Orvane::Creative::VideoRecording
