#pragma once
// A row of stars for a level result: they pop in one after another (scale, fade and a turn), then
// the earned ones fill one after another. The animations are tweens on the scaled game clock.
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine

namespace Orvane::UI::Widgets {

class StarProgressWidget : public engine::Behaviour {
 public:
  struct StarItem {
    engine::Ref<engine::RectTransform> parentTransform;  // the star
    engine::Ref<engine::Image> fillImage;                // its filling (a filled image)
    engine::Ref<engine::CanvasGroup> canvasGroup;        // added by Initialize

    void Initialize();
    // Empties the star; hide also makes it transparent.
    void Reset(bool hide);
    // After delay: from opacity 0, scale 2 and a 60-degree turn to its resting look in duration.
    void PlayStartAnimiation(float delay, float duration, std::function<void()> completeCallback);
    // After delay: fills from empty to full in duration.
    void PlayFillAnimation(float delay, float duration, std::function<void()> completeCallback);
  };

  std::vector<StarItem> starItems;  // left to right
  bool useStartAnimation = false;
  float startAnimItemDuration = 0.2f;  // each star's pop-in, and the step between stars
  bool useFillAnimation = false;
  float fillAnimItemDuration = 0.75f;  // each earned star's fill, and the step between them

  engine::Event<> OnPlayFinished;  // once per Play, when the result is shown

  // Shows filledStarCount earned stars (clamped to the stars there are).
  void Play(int32_t filledStarCount);
  // Empties every star, and hides them when the start animation is on.
  void Reset();

 protected:
  void Awake() override;

 private:
  void SetFilledInstant(int32_t filled);
  void PlayStartAnimation();
  void PlayFillAnimation();
  void RaisePlayFinished() { OnPlayFinished.Invoke(); }

  int32_t _filledStarCount = 0;
};

}  // namespace Orvane::UI::Widgets
