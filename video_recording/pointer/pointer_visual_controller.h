#pragma once
// The pointer overlay's root: three styled pointers, of which one is shown and receives every
// call. When created it hides all three.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "video_recording/pointer/pointer_visual_widget.h"
#include "video_recording/recording_enums.h"

namespace Orvane::Creative::VideoRecording {

class PointerVisualController : public engine::Behaviour {
 public:
  engine::Ref<PointerVisualWidget> handCartoonWhiteWidget;
  engine::Ref<PointerVisualWidget> handCartoonSkinWidget;
  engine::Ref<PointerVisualWidget> handRealisticWomanWidget;

  // Hides all three and shows the one of the style; a value outside the enumeration keeps the
  // previous one, or HandCartoonSkin when none was chosen yet.
  void SetPointerStyle(PointerStyle pointerStyle);
  void SetClickStyle(ClickStyle clickStyle);
  void SetSize(int size);
  void SetPointerDown();
  void SetPointerUp();
  void SetPosition(engine::Vector2 screenSpacePos);

  PointerVisualWidget* activePointerWidget() const { return _activePointerWidget.get(); }

 protected:
  void Awake() override;

 private:
  void HideAll();
  PointerVisualWidget* WidgetFor(PointerStyle style) const;

  engine::Ref<PointerVisualWidget> _activePointerWidget;
};

}  // namespace Orvane::Creative::VideoRecording
