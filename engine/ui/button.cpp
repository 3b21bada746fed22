/*
 * Turns left clicks into onClick; Press does the state check, so calls from code obey it too.
 */
#include "engine/ui/button.h"

#include "engine/ui/pointer_event_data.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) Press();
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine
