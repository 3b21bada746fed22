/*
 * Plays number sprites from last to first, then the optional final sprite. StartCountdown stores
 * the start time and total length, and Update works out the current stage anew from the clock each
 * frame, so a slow frame skips stages instead of delaying the end. A negative start time means
 * idle.
 */
#include "widgets/countdown/countdown_image_widget.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace Orvane::UI::Widgets {

void CountdownImageWidget::Awake() {
  _image = GetComponent<engine::Image>();
  gameObject().SetActive(false);
}

void CountdownImageWidget::StartCountdown(bool waitFinal) {
  waitFinalSprite = waitFinal;
  gameObject().SetActive(true);
  countdownStartTime = engine::Time::GameTime();
  // Three numbers of 0.75 s give 2.25 s, and a final sprite of 0.75 s makes it 3 s.
  countdownTotalDuration = numberDuration * static_cast<float>(numberSprites.size());
  if (finalSprite) countdownTotalDuration += finalSpriteDuration;
}

float CountdownImageWidget::StageFactor(double elapsedInStage, float duration) {
  // Written as a negation so that a NaN duration also counts as passed.
  if (!(duration > 0.0f)) return 1.0f;
  return engine::Clamp01(static_cast<float>(elapsedInStage / duration));
}

void CountdownImageWidget::Update() {
  if (countdownStartTime < 0.0) return;
  const double start = countdownStartTime;
  const double elapsed = engine::Time::GameTime() - start;
  const auto count = static_cast<int32_t>(numberSprites.size());
  // Zero-length number stages are all passed at once (never floor(x / 0)).
  const int32_t stage =
      numberDuration > 0.0f ? engine::SaturatingInt(std::floor(elapsed / numberDuration)) : count;
  if (stage < count) {
    // With three sprites of 0.75 s, 1.6 s gives stage 2 and index 3 - 1 - 2 = 0, the last number.
    // ApplyScale then gets (1.6 - 1.5) / 0.75, about 0.13.
    UpdateSprite(numberSprites[static_cast<size_t>(count - 1 - stage)]);
    ApplyScale(StageFactor(elapsed - static_cast<double>(numberDuration) * stage, numberDuration));
  } else if (finalSprite) {
    // Must be read before UpdateSprite, which puts the final sprite on the image and would make
    // the comparison false.
    const bool firstShown = !_image || _image->sprite() != finalSprite;
    UpdateSprite(finalSprite);
    ApplyScale(StageFactor(elapsed - static_cast<double>(numberDuration) * count, finalSpriteDuration));
    if (firstShown && !waitFinalSprite) OnCountdownFinished.Invoke();
  }
  // Unless a listener of the final sprite restarted the countdown.
  if (countdownStartTime == start && elapsed > countdownTotalDuration) {
    countdownStartTime = -1.0;
    if (waitFinalSprite || !finalSprite) OnCountdownFinished.Invoke();
    gameObject().SetActive(false);
  }
}

void CountdownImageWidget::UpdateSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  // Update calls this every frame, so an unchanged sprite returns early and keeps its size.
  if (!_image || _image->sprite() == sprite) return;
  _image->SetSprite(nullptr);
  if (sprite && sprite->texture())
    _image->rectTransform().SetSizeDelta(
        {static_cast<float>(sprite->texture()->width()), static_cast<float>(sprite->texture()->height())});
  _image->SetSprite(sprite);
  // A sprite without area or pixels per unit keeps the size above (no division by zero).
  if (sprite && sprite->rect().width > 0 && sprite->rect().height > 0 && _image->pixelsPerUnit() > 0.0f)
    _image->SetNativeSize();
}

void CountdownImageWidget::ApplyScale(float factor) {
  // The curve output is the blend, not the scale: with endScale 1.5 an output of 0.5 gives 1.25.
  const float s = engine::Lerp(1.0f, endScale, scaleAnimationCurve.Evaluate(factor));
  transform().SetLocalScale({s, s, s});
  if (!_image) return;
  engine::Color c = _image->color();
  // Only the alpha is replaced, so the image keeps its tint.
  c.a = engine::Lerp(1.0f, endAlpha, alphaAnimationCurve.Evaluate(factor));
  _image->SetColor(c);
}

}  // namespace Orvane::UI::Widgets
