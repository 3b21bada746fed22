#pragma once
// The menu's start button: gameplay starts at touch-down, not at release.
#include "engine/ui/button.h"

namespace UI::Panels {

class StartButton : public engine::Button {
 public:
  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace UI::Panels
