#pragma once
// A picture of the race's HUD: the sprite shown and whether it is drawn. Stands in for the UI
// layer's image until the race's HUD moves onto it.
#include <string>

#include "engine/core/component.h"

namespace MiniGames::RedLight::Scripts {

class RaceImage : public engine::Component {
 public:
  std::string sprite;
  bool enabled = true;
};

}  // namespace MiniGames::RedLight::Scripts
