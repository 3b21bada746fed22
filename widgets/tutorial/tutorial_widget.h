#pragma once
// Base of the gesture hints: a hand image that shows a gesture and a tap ring that marks where
// the finger touches (kept under the fingertip, late in every frame). Showing a sequence hint
// resets its images and plays its tween sequence for ever; hiding it kills the sequence.
// Positions are local to the widget; durations are seconds of game time.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"

namespace engine {
class Image;
}

namespace Orvane::UI::Widgets {

class TutorialWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::Image> tapImage;  // the ring

  // The running hint (null while hidden).
  const engine::Sequence& tutorialSequence() const { return _tutorialSequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Puts the images where the hint starts; then BuildSequence appends the hint's steps.
  virtual void ResetImages() = 0;
  virtual void BuildSequence(engine::Sequence& sequence) = 0;

  // Shortcuts for the steps, on the hand and the ring.
  engine::Tween HandScale(float scale, float duration) const;
  engine::Tween RingScale(float scale, float duration) const;
  engine::Tween HandAlpha(float alpha, float duration) const;
  engine::Tween RingAlpha(float alpha, float duration) const;
  engine::Tween HandMove(engine::Vector3 to, float duration) const;
  void SetScale(engine::Image& image, float scale) const;
  void SetAlpha(engine::Image& image, float alpha) const;
  void SetLocalPosition(engine::Image& image, engine::Vector3 position) const;

 private:
  engine::Sequence _tutorialSequence;
};

}  // namespace Orvane::UI::Widgets
