#pragma once
// A row of stage knobs joined by fill bars, built at run time from one sample knob and one
// sample bar (knob 0 and bar 0), centred on the widget. Passing a stage plays the active knob's
// check mark, then fills the bar to the next stage, then makes the next stage active.
//
// Our engine copies no scene objects, so further knobs and bars come from makeKnob and
// makeFillBar (a widget template sets them to build the sample's template again).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace Orvane::UI::Widgets {

class StageProgressWidgetFillBar;
class StageProgressWidgetKnob;

class StageProgressWidget : public engine::Behaviour {
 public:
  static constexpr const char* kItemCountError =
      "Item count must be at least 1! Canceling Stage Progress Widget initialization.";
  static constexpr const char* kAnimationRunningError =
      "Stage pass animation is working already. Can't start new one without finishing previous.";
  static constexpr const char* kAllPassedError =
      "Every stage is passed already. Can't play a stage pass animation.";
  static constexpr const char* kIconIndexError =
      "StageProgressWidget.SetItemIcon(): no knob {} (there are {}).";

  engine::Ref<StageProgressWidgetFillBar> fillBarSample;  // bar 0
  engine::Ref<StageProgressWidgetKnob> knobSample;        // knob 0; its width sets the spacing
  float knobDistance = 100.0f;                            // gap between neighbouring knobs
  float fillBarSizeOffset = 10.0f;                        // added to the gap for each bar's width
  float knobAnimationDuration = 0.3f;
  float knobAnimationStartScale = 3.0f;
  float fillBarAnimationDuration = 0.5f;
  // Make one more knob or bar under the given parent (the sample's parent).
  std::function<StageProgressWidgetKnob*(engine::GameObject* parent)> makeKnob;
  std::function<StageProgressWidgetFillBar*(engine::GameObject* parent)> makeFillBar;

  // Builds (or rebuilds) the row: itemCount stages, activeItemIndex the current one (itemCount
  // means all passed). A count below 1 is logged and changes nothing.
  void Initialize(int32_t itemCount, int32_t activeItemIndex);
  // The same with one icon per stage.
  void Initialize(const std::vector<std::shared_ptr<engine::Sprite>>& itemIcons, int32_t activeItemIndex);
  // The icon of one knob (none hides it); the index must name a knob made so far.
  void SetItemIcon(int32_t itemIndex, std::shared_ptr<engine::Sprite> itemIcon);
  // Passes the active stage with its animation, then calls finishCallback once. Refused (logged)
  // while one runs, or when every stage is passed.
  void PlayStagePassAnimation(std::function<void()> finishCallback);

  int32_t ActiveItemIndex() const { return _activeItemIndex; }
  int32_t TotalItemCount() const { return _totalItemCount; }
  bool IsStagePassAnimationActive() const { return _isStagePassAnimationActive; }
  // Every knob and bar made so far, the samples first (extras of a larger row stay, hidden).
  const std::vector<engine::Ref<StageProgressWidgetKnob>>& knobs() const { return _knobs; }
  const std::vector<engine::Ref<StageProgressWidgetFillBar>>& fillBars() const { return _fillBars; }

 protected:
  void Awake() override;

 private:
  void MakeLists();
  void CreateElements(int32_t itemCount);
  void KnobAnimationFinished();
  void FillBarAnimationFinished();

  int32_t _activeItemIndex = 0;
  int32_t _totalItemCount = 0;
  bool _isStagePassAnimationActive = false;
  std::vector<engine::Ref<StageProgressWidgetFillBar>> _fillBars;
  std::vector<engine::Ref<StageProgressWidgetKnob>> _knobs;
  std::function<void()> _stagePassAnimationFinishCallback;
};

}  // namespace Orvane::UI::Widgets
