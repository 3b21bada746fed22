#include "widgets/rows/stage_progress_widget.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "widgets/rows/stage_progress_widget_fill_bar.h"
#include "widgets/rows/stage_progress_widget_knob.h"

namespace Orvane::UI::Widgets {

void StageProgressWidget::Awake() { MakeLists(); }

void StageProgressWidget::MakeLists() {
  // Also from Initialize: a row initialised while its template is still being built (before
  // Awake) must not lose what it made.
  if (!_fillBars.empty() || !_knobs.empty()) return;
  if (fillBarSample) _fillBars.push_back(fillBarSample);
  if (knobSample) _knobs.push_back(knobSample);
}

void StageProgressWidget::CreateElements(int32_t itemCount) {
  // Bars first among their siblings (drawn beneath), knobs last (on top). Lists only grow.
  engine::GameObject* barParent = fillBarSample ? fillBarSample->gameObject().parent() : nullptr;
  while (static_cast<int32_t>(_fillBars.size()) < itemCount - 1 && makeFillBar && fillBarSample) {
    StageProgressWidgetFillBar* bar = makeFillBar(barParent);
    if (!bar) break;
    bar->transform().SetAsFirstSibling();
    _fillBars.push_back(bar);
  }
  engine::GameObject* knobParent = knobSample ? knobSample->gameObject().parent() : nullptr;
  while (static_cast<int32_t>(_knobs.size()) < itemCount && makeKnob && knobSample) {
    StageProgressWidgetKnob* knob = makeKnob(knobParent);
    if (!knob) break;
    knob->transform().SetAsLastSibling();
    _knobs.push_back(knob);
  }
}

void StageProgressWidget::Initialize(int32_t itemCount, int32_t activeItemIndex) {
  if (itemCount <= 0) {
    engine::Log::Error(kItemCountError);
    return;
  }
  _activeItemIndex = std::clamp(activeItemIndex, 0, itemCount);
  _totalItemCount = itemCount;
  MakeLists();
  CreateElements(itemCount);

  const float knobWidth =
      knobSample ? knobSample->GetComponent<engine::RectTransform>()->sizeDelta().x : 0.0f;
  const float step = knobWidth + knobDistance;
  // Float halves: an even row sits between two knobs (integer halves would shift it).
  const float barCentre = static_cast<float>(itemCount - 2) / 2.0f;
  const float knobCentre = static_cast<float>(itemCount - 1) / 2.0f;
  for (size_t i = 0; i < _fillBars.size(); ++i) {
    StageProgressWidgetFillBar* bar = _fillBars[i].get();
    if (!bar) continue;
    const bool shown = static_cast<int32_t>(i) < itemCount - 1;
    bar->gameObject().SetActive(shown);
    if (auto* rect = bar->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({(static_cast<float>(i) - barCentre) * step, 0.0f});
      rect->SetSizeDelta({knobDistance + fillBarSizeOffset, rect->sizeDelta().y});
    }
  }
  for (size_t i = 0; i < _knobs.size(); ++i) {
    StageProgressWidgetKnob* knob = _knobs[i].get();
    if (!knob) continue;
    const bool shown = static_cast<int32_t>(i) < itemCount;
    knob->gameObject().SetActive(shown);
    if (!shown) continue;
    knob->SetIcon(nullptr);
    if (auto* rect = knob->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({(static_cast<float>(i) - knobCentre) * step, 0.0f});
  }
  // With the caller's index, not the clamped one.
  for (size_t i = 0; i < _fillBars.size(); ++i)
    if (_fillBars[i])
      _fillBars[i]->Initialize(static_cast<int32_t>(i) < activeItemIndex, fillBarAnimationDuration);
  for (int32_t j = 0; j < itemCount && j < static_cast<int32_t>(_knobs.size()); ++j)
    if (_knobs[size_t(j)])
      _knobs[size_t(j)]->Initialize(j == activeItemIndex, j < activeItemIndex, knobAnimationDuration,
                                    knobAnimationStartScale);
}

void StageProgressWidget::Initialize(const std::vector<std::shared_ptr<engine::Sprite>>& itemIcons,
                                     int32_t activeItemIndex) {
  if (itemIcons.empty()) {
    engine::Log::Error(kItemCountError);
    return;
  }
  Initialize(static_cast<int32_t>(itemIcons.size()), activeItemIndex);
  for (size_t i = 0; i < itemIcons.size(); ++i) SetItemIcon(static_cast<int32_t>(i), itemIcons[i]);
}

void StageProgressWidget::SetItemIcon(int32_t itemIndex, std::shared_ptr<engine::Sprite> itemIcon) {
  if (itemIndex < 0 || itemIndex >= static_cast<int32_t>(_knobs.size()) || !_knobs[size_t(itemIndex)]) {
    engine::Log::Error(kIconIndexError, itemIndex, _knobs.size());
    return;
  }
  _knobs[size_t(itemIndex)]->SetIcon(std::move(itemIcon));
}

void StageProgressWidget::PlayStagePassAnimation(std::function<void()> finishCallback) {
  if (_isStagePassAnimationActive) {
    engine::Log::Error(kAnimationRunningError);
    return;
  }
  // No active knob (every stage passed, or never initialised): nothing to pass.
  if (_activeItemIndex >= _totalItemCount || _activeItemIndex >= static_cast<int32_t>(_knobs.size()) ||
      !_knobs[size_t(_activeItemIndex)]) {
    engine::Log::Error(kAllPassedError);
    return;
  }
  _stagePassAnimationFinishCallback = std::move(finishCallback);
  _isStagePassAnimationActive = true;
  // Through a reference, so a knob outliving the widget calls nothing freed.
  _knobs[size_t(_activeItemIndex)]->PlayStagePassAnimation([self = engine::Ref<StageProgressWidget>(this)] {
    if (self) self->KnobAnimationFinished();
  });
}

void StageProgressWidget::KnobAnimationFinished() {
  const bool barAfter = _activeItemIndex < _totalItemCount - 1 &&
                        _activeItemIndex < static_cast<int32_t>(_fillBars.size()) &&
                        _fillBars[size_t(_activeItemIndex)];
  if (barAfter)
    _fillBars[size_t(_activeItemIndex)]->PlayStagePassAnimation(
        [self = engine::Ref<StageProgressWidget>(this)] {
          if (self) self->FillBarAnimationFinished();
        });
  else
    FillBarAnimationFinished();
}

void StageProgressWidget::FillBarAnimationFinished() {
  if (_activeItemIndex < _totalItemCount - 1) {
    ++_activeItemIndex;
    if (_activeItemIndex < static_cast<int32_t>(_knobs.size()) && _knobs[size_t(_activeItemIndex)])
      _knobs[size_t(_activeItemIndex)]->SetAsActiveItem();
  }
  _isStagePassAnimationActive = false;
  auto callback = std::move(_stagePassAnimationFinishCallback);
  _stagePassAnimationFinishCallback = nullptr;
  if (callback) callback();
}

}  // namespace Orvane::UI::Widgets
