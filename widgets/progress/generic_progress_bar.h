#pragma once
// A progress bar over a SlicedFilledImage, with an optional percentage text ("42%", floored), an
// optional colour that follows the fill, and an optional timed fill that moves at a fixed speed
// towards the value set and reports its arrival. The timed fill runs on the scaled game clock,
// late in the frame.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "widgets/progress/timed_fill.h"

namespace engine {
class Text;
}

namespace Orvane::UI::Widgets {

class SlicedFilledImage;

class GenericProgressBar : public engine::Behaviour {
 public:
  engine::Ref<SlicedFilledImage> fillImage;  // its fill amount is the progress
  engine::Ref<engine::Text> progressText;    // optional
  bool useDynamicColoring = false;
  engine::Color startDynamicColor;  // at fill 0
  engine::Color endDynamicColor;    // at fill 1
  bool useTimedFill = false;
  float timedFillSpeed = 1.0f;  // fill units per second

  engine::Event<> OnTimedFillFinished;  // once per arrival of a timed fill

  // Sets the progress (clamped to 0..1): at once, or timed when useTimedFill and not instant.
  // A value approximately equal to the displayed fill changes nothing.
  void SetFill(float fillAmount, bool instant);
  float FillAmount() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void UpdateFill(float value);

  TimedFill _timedFill;
  std::string _textBuffer;
};

// The percentage text of a fill: floor(value x 100) computed in float, then "%" (0.29 is "29%").
void FormatProgressPercent(float value, std::string& out);

}  // namespace Orvane::UI::Widgets
