#pragma once
// A selectable with an on/off value that a click flips. The mark graphic shows while on.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  // Raised with the new value whenever it changes, except through SetIsOnWithoutNotify.
  Event<bool> onValueChanged;
  // The mark shown while on (faded to alpha 0 while off).
  Ref<Graphic> graphic;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // Flips the value when the toggle is active and interactable.
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowMark(bool instant);

  bool _isOn = false;
};

}  // namespace engine
