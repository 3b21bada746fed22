#pragma once
// Finds UI objects by name in the current world's canvases, for @Name touches and the
// autopilot's button presses (a search per press, never per frame).
#include "app/player/screen_locator.h"

namespace app {

class UiLocator : public ScreenLocator {
 public:
  // The first active object of that name with a rectangle, searching the root canvases in
  // draw order and each depth first; its rectangle's centre on the screen.
  std::optional<engine::Vector2> ObjectCentre(std::string_view name) const override;
  engine::Vector2 ScreenCentre() const override;
};

}  // namespace app
