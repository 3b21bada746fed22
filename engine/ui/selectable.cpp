/*
 * Folds the pointer, selection and interactable flags into one visual state. The event handlers
 * update a flag and call EvaluateAndTransitionToSelectionState, which derives the state and hands
 * it to DoStateTransition. The selection itself is held by the event system; _hasSelection mirrors
 * it through OnSelect and OnDeselect.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  EventSystem* es = EventSystem::current();
  // A control that stops being interactable gives up the selection if it holds it. _interactable
  // is already false here, so a state evaluated during the call is Disabled.
  if (!_interactable && es && es->currentSelectedGameObject() == &gameObject())
    es->SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return _interactable && _groupsAllowInteraction; }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: a selected control pressed under the pointer shows Pressed, then
  // Selected after the release, and Highlighted only when it is not selected.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_isPointerDown) return SelectionState::Pressed;
  if (_hasSelection) return SelectionState::Selected;
  if (_isPointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  if (es && isActiveAndEnabled()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when not interactable: the state stays Disabled meanwhile, and turns to Pressed if
  // interaction is allowed during the press.
  _isPointerDown = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  _isPointerDown = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _isPointerInside = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  // The press flag is kept, so a control held down stays Pressed after the pointer has slid off
  // it.
  _isPointerInside = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() {
  _hasSelection = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
  _hasSelection = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnCanvasGroupChanged() {
  const bool allow = CanvasGroup::EffectiveInteractable(gameObject());
  if (allow == _groupsAllowInteraction) return;
  _groupsAllowInteraction = allow;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
  // The flags still change while inactive; just the transition is left out.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  Graphic* target = targetGraphic.get();
  if (!target) return;
  if (transition == Transition::ColorTint) {
    // Indexed by SelectionState, so the order must match the enum: Pressed is 2 and picks
    // pressedColor. The sprite table below relies on the same order.
    const Color colorsByState[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor,
                                   colors.selectedColor, colors.disabledColor};
    const Color tint = colorsByState[static_cast<int>(state)] * colors.colorMultiplier;
    target->CrossFadeColor(tint, instant ? 0.0f : colors.fadeDuration, true, true);
  } else if (transition == Transition::SpriteSwap) {
    if (Image* img = image()) {
      const std::shared_ptr<Sprite> spritesByState[] = {nullptr, spriteState.highlightedSprite,
                                                        spriteState.pressedSprite, spriteState.selectedSprite,
                                                        spriteState.disabledSprite};
      img->SetOverrideSprite(spritesByState[static_cast<int>(state)]);
    }
  }
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Groups and selection may have changed while disabled, so both are read again before the state
  // is shown.
  _groupsAllowInteraction = CanvasGroup::EffectiveInteractable(gameObject());
  EventSystem* es = EventSystem::current();
  _hasSelection = es && es->currentSelectedGameObject() == &gameObject();
  EvaluateAndTransitionToSelectionState(true);
}

void Selectable::OnDisable() {
  _isPointerInside = _isPointerDown = _hasSelection = false;
  // Normal is passed directly, since evaluating would give Disabled for a control that is not
  // interactable.
  DoStateTransition(SelectionState::Normal, true);
}

}  // namespace engine
