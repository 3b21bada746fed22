#pragma once
// A text of the race's HUD or of a runner's number: the string shown. Stands in for the UI
// layer's text component until the race's HUD moves onto it.
#include <string>

#include "engine/core/component.h"

namespace MiniGames::RedLight::Scripts {

class RaceText : public engine::Component {
 public:
  std::string text;
};

}  // namespace MiniGames::RedLight::Scripts
