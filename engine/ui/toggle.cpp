/*
 * Flips a boolean on left clicks and fades the mark to match, instantly on enable and with a 0.1
 * fade when the value changes.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark(true);
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  // The fade starts before listeners run, so one that sets the value again has its own fade come
  // last.
  ShowMark(false);
  if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::ShowMark(bool instant) {
  if (Graphic* mark = graphic.get()) mark->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

}  // namespace engine
