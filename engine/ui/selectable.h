#pragma once
// Base of the interactive controls. A selectable tracks the pointer (inside, pressed) and the
// selection, and reports its visual state to DoStateTransition whenever one of them, its
// interactable flag or a canvas group above changes, and when it is enabled or disabled.
// The default transition tints the target graphic (or swaps its sprite); controls with their
// own look override DoStateTransition.
//
// Subclasses that override Awake, OnEnable, OnDisable or a pointer handler call the
// Selectable version first.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_interfaces.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor = Colors::white;
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
};

struct SpriteState {
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;
  // The graphic the transition acts on; the graphic on the same object when left empty.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable itself, and every canvas group above allows interaction.
  bool IsInteractable() const;
  // The target graphic as an image, or null.
  Image* image() const;
  SelectionState currentSelectionState() const;
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect() override;
  void OnDeselect() override;
  // A canvas group above changed its interactable flag.
  void OnCanvasGroupChanged();

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool IsPressed() const { return isActiveAndEnabled() && _isPointerDown; }
  bool IsHighlighted() const { return isActiveAndEnabled() && _isPointerInside; }
  void EvaluateAndTransitionToSelectionState(bool instant = false);

 private:
  bool _interactable = true;
  bool _groupsAllowInteraction = true;
  bool _isPointerInside = false;
  bool _isPointerDown = false;
  bool _hasSelection = false;
};

}  // namespace engine
