#pragma once
// The press-in look shared by GenericButton, GenericToggle and ImageToggle: the engine control's
// tint, sprite swap and animation transitions are replaced by a soft scale (0.92 while pressed,
// approached exponentially each frame) and a sprite chosen by the control (ShowStateSprite). The
// control keeps the engine's click events and toggle value.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Orvane::UI::Widgets {

template <class Control>
class PressScaleControl : public Control {
 public:
  static constexpr float PressScaleFactor = 0.92f;

  float targetScaleFactor() const { return _targetScaleFactor; }
  float currentScaleFactor() const { return _currentScaleFactor; }

 protected:
  // The control image's sprite as it is now (the normal look).
  virtual void CaptureSprite() {
    if (engine::Image* image = this->image()) _originalImageSprite = image->sprite();
    _spriteCaptured = true;
  }
  // Shows the sprite of the state.
  virtual void ShowStateSprite(engine::SelectionState state) {
    engine::Image* image = this->image();
    if (!image || !_spriteCaptured) return;
    const auto& disabled = this->spriteState.disabledSprite;
    image->SetSprite(state == engine::SelectionState::Disabled && disabled ? disabled : _originalImageSprite);
  }

  void Awake() override {
    Control::Awake();
    _originalScale = this->gameObject().transform().localScale();
    if (this->interactable() && !_spriteCaptured) CaptureSprite();
  }
  void DoStateTransition(engine::SelectionState state, bool instant) override {
    if (!_spriteCaptured) CaptureSprite();
    _targetScaleFactor = state == engine::SelectionState::Pressed ? PressScaleFactor : 1.0f;
    if (instant) UpdateScaleFactor(_targetScaleFactor);
    ShowStateSprite(state);
  }
  void Update() override { StepPressScale(); }
  void StepPressScale() {
    // Lerp caps its blend at 1: a frame of 0.05 s or longer lands on the target.
    UpdateScaleFactor(
        engine::Lerp(_currentScaleFactor, _targetScaleFactor, engine::Time::DeltaTime() * 20.0f));
  }

  std::shared_ptr<engine::Sprite> _originalImageSprite;
  bool _spriteCaptured = false;

 private:
  void UpdateScaleFactor(float scaleFactor) {
    _currentScaleFactor = scaleFactor;
    this->gameObject().transform().SetLocalScale(_originalScale * _currentScaleFactor);
  }

  engine::Vector3 _originalScale{1.0f};
  float _targetScaleFactor = 1.0f;
  float _currentScaleFactor = 1.0f;
};

}  // namespace Orvane::UI::Widgets
