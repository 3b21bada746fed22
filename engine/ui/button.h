#pragma once
// A selectable that raises onClick when a press and its release both land on it. A control
// that reacts on touch-down overrides OnPointerDown (calling the Button version first).
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Raises onClick when the button is active and interactable.
  void Press();
};

}  // namespace engine
