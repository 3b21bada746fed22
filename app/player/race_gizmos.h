#pragma once
// What the debug lines show of a race (the player's F2): a ring at every runner's feet in the
// colour of its state (green standing, yellow running, red caught, blue won), a labelled line
// along the finish mark, the doll's gaze and the guards' aim as arrows, the doll's state over
// its head. Drawn after every frame while shown, as gizmo lines and texts (they last one frame).
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace MiniGames::RedLight::Scripts {
class RedLightLevelController;
}

namespace app {

class RaceGizmos {
 public:
  void Draw(const MiniGames::RedLight::Scripts::RedLightLevelController& race) const;

 private:
  void DrawRunners(engine::GameObject& object) const;
};

}  // namespace app
