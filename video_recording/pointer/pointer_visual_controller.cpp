/*
 * Switches between the hand pointers and passes clicks, size and position to the shown one.
 * SetPointerStyle fills _activePointerWidget, which the forwarding setters read; until it has
 * found a widget, they do nothing. Click style and size reach only the widget that is active at
 * the time of the call, so they belong after the choice of style.
 */
#include "video_recording/pointer/pointer_visual_controller.h"

#include "engine/core/game_object.h"

namespace Orvane::Creative::VideoRecording {

// This also hides a pointer that was already chosen, so the style must be set after Awake has run.
void PointerVisualController::Awake() { HideAll(); }

void PointerVisualController::HideAll() {
  for (const auto* widget : {&handCartoonWhiteWidget, &handCartoonSkinWidget, &handRealisticWomanWidget})
    if (PointerVisualWidget* w = widget->get()) w->gameObject().SetActive(false);
}

// Null means either a value outside the enumeration or a style whose widget reference is empty;
// SetPointerStyle treats both alike.
PointerVisualWidget* PointerVisualController::WidgetFor(PointerStyle style) const {
  switch (style) {
    case PointerStyle::HandCartoonWhite: return handCartoonWhiteWidget.get();
    case PointerStyle::HandCartoonSkin: return handCartoonSkinWidget.get();
    case PointerStyle::HandRealisticWoman: return handRealisticWomanWidget.get();
  }
  return nullptr;
}

void PointerVisualController::SetPointerStyle(PointerStyle pointerStyle) {
  // Hiding comes before the choice, so the previous pointer cannot stay visible beside the new
  // one; a kept pointer is shown again at the end.
  HideAll();
  if (PointerVisualWidget* chosen = WidgetFor(pointerStyle)) {
    _activePointerWidget = chosen;
  } else if (!_activePointerWidget) {
    // An unknown style on the first call has no previous pointer to keep.
    _activePointerWidget = WidgetFor(PointerStyle::HandCartoonSkin);
  }
  if (PointerVisualWidget* active = _activePointerWidget.get()) active->gameObject().SetActive(true);
}

void PointerVisualController::SetClickStyle(ClickStyle clickStyle) {
  if (auto* w = _activePointerWidget.get()) w->SetClickStyle(clickStyle);
}

void PointerVisualController::SetSize(int size) {
  if (auto* w = _activePointerWidget.get()) w->SetSize(size);
}

void PointerVisualController::SetPointerDown() {
  if (auto* w = _activePointerWidget.get()) w->SetPointerDown();
}

void PointerVisualController::SetPointerUp() {
  if (auto* w = _activePointerWidget.get()) w->SetPointerUp();
}

void PointerVisualController::SetPosition(engine::Vector2 screenSpacePos) {
  if (auto* w = _activePointerWidget.get()) w->SetPosition(screenSpacePos);
}

}  // namespace Orvane::Creative::VideoRecording
