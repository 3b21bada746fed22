#pragma once
// Tween shortcuts for the UI: a canvas group's alpha and a graphic's colour alpha. Both are
// bound to their object: they die with it and can be killed through Tweens::Kill(object).
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

class UITweens {
 public:
  static Tween Fade(CanvasGroup& group, float to, float duration) {
    return Tweens::To(
        &group, [](CanvasGroup& g) { return g.alpha(); }, [](CanvasGroup& g, float a) { g.SetAlpha(a); }, to,
        duration);
  }
  // Changes the graphic's own colour (its vertices rebuild on each step).
  static Tween Fade(Graphic& graphic, float to, float duration) {
    return Tweens::To(
        &graphic, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float a) { g.SetColor(g.color().WithAlpha(a)); }, to, duration);
  }
};

}  // namespace engine
