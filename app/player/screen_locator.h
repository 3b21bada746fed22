#pragma once
// Finds places on the screen for scripted and autopilot touches.
#include <optional>
#include <string_view>

#include "engine/math/vector.h"

namespace app {

class ScreenLocator {
 public:
  virtual ~ScreenLocator() = default;
  // Centre of the first active UI object of that name, screen pixels with y up; none when no
  // such object is active.
  virtual std::optional<engine::Vector2> ObjectCentre(std::string_view name) const = 0;
  virtual engine::Vector2 ScreenCentre() const = 0;
};

}  // namespace app
