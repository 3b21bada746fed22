#pragma once
// Keeps a runner's hit points on its drawn figure. The points are authored on the standing body;
// as the figure leans, jumps or falls they move with its torso, so the shots of a death sequence
// land, and their puffs appear, on the body rather than in the air where it stood.
#include <vector>

#include "app/player/figure_pose.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine
namespace MiniGames::RedLight::Scripts {
class RedLightRunner;
}

namespace app {

class FigureHitPoints : public engine::Behaviour {
 public:
  // Follows the runner's body renderer and hit points from now on.
  void Follow(const MiniGames::RedLight::Scripts::RedLightRunner& runner);

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    engine::Ref<engine::GameObject> object;
    engine::Vector3 standing;  // its authored place, in the runner's space
  };
  engine::Ref<engine::Renderer> _body;
  std::vector<Point> _points;
  glm::mat4 _fromStanding{1.0f};   // the standing torso's matrix, inverted
  std::vector<FigurePart> _parts;  // reused from frame to frame
};

}  // namespace app
