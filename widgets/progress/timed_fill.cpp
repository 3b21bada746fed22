#include "widgets/progress/timed_fill.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace Orvane::UI::Widgets {

TimedFill::Start TimedFill::Set(float fillAmount, float displayed, bool timed, float speed, bool instant) {
  // Compared before clamping, with the displayed fill (not the target).
  if (engine::Approximately(fillAmount, displayed)) return Start::None;
  _timedFillTargetAmount = engine::Clamp01(fillAmount);
  if (!timed || instant) return Start::Instant;
  // A speed of zero or less would never arrive: such a fill arrives at once.
  if (!(speed > 0.0f)) return Start::Arrived;
  _timedFillDirectionSign = _timedFillTargetAmount - displayed >= 0.0f ? 1 : -1;
  return Start::Timed;
}

bool TimedFill::Moving(float displayed) const {
  return !engine::Approximately(_timedFillTargetAmount, displayed);
}

bool TimedFill::Next(float displayed, float speed, float deltaTime, float& next) const {
  if (!Moving(displayed)) return false;
  if (!(speed > 0.0f)) {
    next = _timedFillTargetAmount;
  } else if (_timedFillDirectionSign < 0) {
    next = std::max(displayed - speed * deltaTime, _timedFillTargetAmount);
  } else {
    next = std::min(displayed + speed * deltaTime, _timedFillTargetAmount);
  }
  // Steps summed in float stop within rounding of the target; landing on it keeps a full bar
  // from reading "99%".
  if (engine::Approximately(next, _timedFillTargetAmount)) next = _timedFillTargetAmount;
  return true;
}

}  // namespace Orvane::UI::Widgets
