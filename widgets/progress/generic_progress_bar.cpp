/*
 * Shows a progress value as an image fill, a text and a colour. SetFill and LateUpdate both hand
 * the work to the TimedFill member, which gets UpdateFill as a callback, so the three displays
 * change together. The current progress is not stored here but read back from the image.
 */
#include "widgets/progress/generic_progress_bar.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/text.h"
#include "widgets/images/sliced_filled_image.h"

namespace Orvane::UI::Widgets {

void FormatProgressPercent(float value, std::string& out) {
  // In float on purpose: 0.29f * 100 rounds to 29 there, while in double it is 28.99999...
  const float percent = value * 100.0f;
  // The old text is replaced, so a caller can reuse one buffer. Flooring means 0.999 reads "99%".
  out.clear();
  fmt::format_to(std::back_inserter(out), "{}%", engine::FloorToInt(percent));
}

float GenericProgressBar::FillAmount() const { return fillImage ? fillImage->fillAmount() : 0.0f; }

void GenericProgressBar::Awake() {
  // The target starts at the fill the image already has, and UpdateFill then brings the text and
  // colour in line with it.
  _timedFill.SetTarget(FillAmount());
  UpdateFill(FillAmount());
}

void GenericProgressBar::SetFill(float fillAmount, bool instant) {
  _timedFill.SetFill(
      fillAmount, instant, FillAmount(), useTimedFill, timedFillSpeed, [this](float v) { UpdateFill(v); },
      OnTimedFillFinished);
}

void GenericProgressBar::LateUpdate() {
  _timedFill.Step(
      useTimedFill, timedFillSpeed, engine::Time::DeltaTime(), [this] { return FillAmount(); },
      [this](float v) { UpdateFill(v); }, OnTimedFillFinished);
}

void GenericProgressBar::UpdateFill(float value) {
  if (fillImage) fillImage->SetFillAmount(value);
  if (progressText) {
    FormatProgressPercent(value, _textBuffer);
    progressText->SetText(_textBuffer);
  }
  if (useDynamicColoring && fillImage)
    fillImage->SetColor(engine::Lerp(startDynamicColor, endDynamicColor, value));
}

}  // namespace Orvane::UI::Widgets
