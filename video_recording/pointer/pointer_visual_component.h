#pragma once
// Draws a hand pointer where the screen is touched (mouse or first touch): the overlay is made
// once from its template under the recorder; each frame it follows the pointer (or jumps to each
// press) and presses in while the finger is down. Mode and click style are read every frame.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "video_recording/component_base.h"
#include "video_recording/pointer/pointer_visual_controller.h"
#include "video_recording/recording_enums.h"

namespace Orvane::Creative::VideoRecording {

class PointerVisualComponent : public ComponentBase {
 public:
  using PointerStyle = VideoRecording::PointerStyle;
  using PointerMode = VideoRecording::PointerMode;
  using ClickStyle = VideoRecording::ClickStyle;

  void OnInitialize() override;
  void OnUpdate() override;

  PointerVisualController* pointerVisualController() const { return _pointerVisualController.get(); }

 private:
  engine::Ref<PointerVisualController> _pointerVisualController;
  engine::Vector2 _lastPointer{0.0f};
  engine::Vector2 _lastMouse{0.0f};
};

}  // namespace Orvane::Creative::VideoRecording
