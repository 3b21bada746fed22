#pragma once
// A countdown of number sprites (3, 2, 1), each popping in scale and fading over its stage,
// optionally followed by a final sprite (a start signal). The widget hides its object until
// StartCountdown and again at the end. Runs on the scaled game clock, in the frame step.
//
// OnCountdownFinished fires on the frame the final sprite first shows (waitFinalSprite false),
// or when the whole sequence has ended (waitFinalSprite true, or no final sprite at all).
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/animation_curve.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::UI::Widgets {

class CountdownImageWidget : public engine::Behaviour {
 public:
  // Ascending (index 0 shows one), shown from the last to the first.
  std::vector<std::shared_ptr<engine::Sprite>> numberSprites;
  std::shared_ptr<engine::Sprite> finalSprite;  // may be empty
  engine::AnimationCurve scaleAnimationCurve;   // 0..1 over a stage: blend from scale 1 to endScale
  float endScale = 1.5f;
  engine::AnimationCurve alphaAnimationCurve;  // 0..1 over a stage: blend from opacity 1 to endAlpha
  float endAlpha = 0.0f;
  float numberDuration = 0.75f;       // seconds per number
  float finalSpriteDuration = 0.75f;  // seconds of the final sprite

  engine::Event<> OnCountdownFinished;

  // Shows the widget and starts the sequence from the highest number.
  void StartCountdown(bool waitFinalSprite);

  bool IsCountingDown() const { return countdownStartTime >= 0.0; }
  float CountdownTotalDuration() const { return countdownTotalDuration; }
  // The image the widget drives (the one on its object).
  engine::Image* image() const { return _image.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void UpdateSprite(const std::shared_ptr<engine::Sprite>& sprite);
  void ApplyScale(float factor);
  // The share of a stage of length duration that elapsed seconds into it have covered; a stage
  // of no length counts as passed.
  static float StageFactor(double elapsedInStage, float duration);

  engine::Ref<engine::Image> _image;
  bool waitFinalSprite = false;
  double countdownStartTime = -1.0;  // game-clock start; -1 while idle
  float countdownTotalDuration = 0.0f;
};

}  // namespace Orvane::UI::Widgets
