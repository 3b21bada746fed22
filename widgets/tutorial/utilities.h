#pragma once
// Tween steps shared by the widget library.
#include "engine/tween/tween.h"

namespace engine {
class Graphic;
}

namespace Orvane::UI::Widgets {

class Utilities {
 public:
  // Moves the graphic colour's opacity from its value when the tween starts to alpha over
  // duration seconds, keeping its RGB; a duration of 0 sets it when the tween is reached. The
  // tween dies with the graphic.
  static engine::Tween DOColorAlpha(engine::Graphic& image, float alpha, float duration);
};

}  // namespace Orvane::UI::Widgets
