/*
 * Builds opacity tweens from a getter and a setter.
 */
#include "widgets/tutorial/utilities.h"

#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace Orvane::UI::Widgets {

engine::Tween Utilities::DOColorAlpha(engine::Graphic& image, float alpha, float duration) {
  // The setter reads the colour afresh, so RGB changes made during the fade survive.
  return engine::Tweens::To(
      &image, [](engine::Graphic& g) { return g.color().a; },
      [](engine::Graphic& g, float a) { g.SetColor(g.color().WithAlpha(a)); }, alpha, duration);
}

}  // namespace Orvane::UI::Widgets
