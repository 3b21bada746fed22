/*
 * Drives the star row by chaining tween callbacks, with no per-frame update. Play stores the
 * clamped count and picks a path: pop-in, fill, or the result at once. Within a phase every star
 * gets a delay of its index times the step, and the last one alone carries the callback that
 * starts the next phase or raises OnPlayFinished. The count is kept in a field because the fill
 * phase may start later, from that callback. Awake gives the stars the canvas groups that their
 * fades need.
 */
#include "widgets/rows/star_progress_widget.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Orvane::UI::Widgets {
namespace {
constexpr float kPopScale = 2.0f;
constexpr float kPopTurn = 60.0f;  // degrees about the screen axis
}  // namespace

void StarProgressWidget::StarItem::Initialize() {
  // A group that is already set is kept, so a repeated call adds nothing. A star without
  // parentTransform gets no group.
  if (parentTransform && !canvasGroup) {
    engine::GameObject& star = parentTransform->gameObject();
    canvasGroup = star.GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = star.AddComponent<engine::CanvasGroup>();
  }
}

void StarProgressWidget::StarItem::Reset(bool hide) {
  if (fillImage) fillImage->SetFillAmount(0.0f);
  if (hide && canvasGroup) canvasGroup->SetAlpha(0.0f);
}

void StarProgressWidget::StarItem::PlayStartAnimiation(float delay, float duration,
                                                       std::function<void()> completeCallback) {
  if (!parentTransform) {
    // A star with nothing to animate still reports completion; otherwise a last star without a
    // transform would stop the chain before the fill or the finish event.
    if (completeCallback) completeCallback();
    return;
  }
  engine::Transform& t = parentTransform->transform();
  // A new pop replaces one still running on this star.
  engine::Tweens::Kill(t);
  // The start look is set now, not after the delay, so a waiting star stays transparent until its
  // turn.
  if (canvasGroup) canvasGroup->SetAlpha(0.0f);
  t.SetLocalScale(engine::Vector3(kPopScale));
  t.SetLocalRotation(engine::Euler({0.0f, 0.0f, kPopTurn}));
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // The target is the transform passed to Kill above, which lets the next pop find this sequence.
  static_cast<engine::Tween&>(sequence).SetTarget(t);
  sequence.AppendInterval(delay);
  sequence.Append(engine::Tweens::Scale(t, 1.0f, duration));
  if (canvasGroup) sequence.Join(engine::UITweens::Fade(*canvasGroup, 1.0f, duration));
  sequence.Join(engine::Tweens::RotateLocal(t, engine::Vector3(0.0f), duration));
  if (completeCallback) sequence.AppendCallback(std::move(completeCallback));
}

void StarProgressWidget::StarItem::PlayFillAnimation(float delay, float duration,
                                                     std::function<void()> completeCallback) {
  if (!fillImage) {
    if (completeCallback) completeCallback();
    return;
  }
  engine::Tweens::Kill(fillImage.get());
  fillImage->SetFillAmount(0.0f);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(fillImage.get());
  sequence.AppendInterval(delay);
  sequence.Append(engine::Tweens::To(
      fillImage.get(), [](engine::Image& i) { return i.fillAmount(); },
      [](engine::Image& i, float v) { i.SetFillAmount(v); }, 1.0f, duration));
  if (completeCallback) sequence.AppendCallback(std::move(completeCallback));
}

void StarProgressWidget::Awake() {
  for (StarItem& star : starItems) {
    star.Initialize();
    star.Reset(useStartAnimation);
  }
}

void StarProgressWidget::Reset() {
  for (StarItem& star : starItems) star.Reset(useStartAnimation);
}

void StarProgressWidget::SetFilledInstant(int32_t filled) {
  // With filled = 2 and three stars the amounts become 1, 1, 0.
  for (size_t i = 0; i < starItems.size(); ++i)
    if (starItems[i].fillImage)
      starItems[i].fillImage->SetFillAmount(static_cast<int32_t>(i) < filled ? 1.0f : 0.0f);
}

void StarProgressWidget::Play(int32_t filledStarCount) {
  // With three stars, 5 becomes 3 and -1 becomes 0, which keeps the fill loop's indices inside
  // starItems.
  _filledStarCount = std::clamp(filledStarCount, 0, static_cast<int32_t>(starItems.size()));
  if (useStartAnimation) {
    // When a fill follows, the stars pop in empty; otherwise they pop in already showing the
    // result.
    SetFilledInstant(useFillAnimation ? 0 : _filledStarCount);
    PlayStartAnimation();
  } else if (useFillAnimation) {
    PlayFillAnimation();
  } else {
    SetFilledInstant(_filledStarCount);
    RaisePlayFinished();
  }
}

void StarProgressWidget::PlayStartAnimation() {
  // The tween may finish after the widget is gone, so the callback holds a Ref and tests it before
  // use.
  auto then = [self = engine::Ref<StarProgressWidget>(this)] {
    if (!self) return;
    if (self->useFillAnimation)
      self->PlayFillAnimation();
    else
      self->RaisePlayFinished();
  };
  // No star to carry the completion: the result is shown at once.
  if (starItems.empty()) {
    then();
    return;
  }
  // At the default 0.2 s, three stars start at 0, 0.2 and 0.4 s and the last ends at 0.6 s, so its
  // completion marks the end of the phase.
  for (size_t i = 0; i < starItems.size(); ++i) {
    const bool last = i + 1 == starItems.size();
    starItems[i].PlayStartAnimiation(static_cast<float>(i) * startAnimItemDuration, startAnimItemDuration,
                                     last ? std::function<void()>(then) : std::function<void()>());
  }
}

void StarProgressWidget::PlayFillAnimation() {
  // With no earned star there is no tween to carry the callback, so the event is raised here.
  if (_filledStarCount == 0) {
    RaisePlayFinished();
    return;
  }
  // At the default 0.75 s, two earned stars start at 0 and 0.75 s and the event follows at 1.5 s.
  for (int32_t i = 0; i < _filledStarCount; ++i) {
    const bool last = i + 1 == _filledStarCount;
    std::function<void()> done;
    if (last)
      done = [self = engine::Ref<StarProgressWidget>(this)] {
        if (self) self->RaisePlayFinished();
      };
    starItems[size_t(i)].PlayFillAnimation(static_cast<float>(i) * fillAnimItemDuration, fillAnimItemDuration,
                                           std::move(done));
  }
}

}  // namespace Orvane::UI::Widgets
