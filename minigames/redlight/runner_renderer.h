#pragma once
// The renderer of a runner's body: its shared material (by name) is swapped to tint the runner
// during a search.
#include <string>

#include "engine/core/component.h"

namespace MiniGames::RedLight::Scripts {

class RunnerRenderer : public engine::Component {
 public:
  std::string mesh;            // the body's look
  std::string sharedMaterial;
};

}  // namespace MiniGames::RedLight::Scripts
