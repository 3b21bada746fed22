/*
 * Moves each hit point by the same change its figure's torso has made since standing. Follow
 * records the points' places and the inverse of the standing torso's matrix; LateUpdate poses the
 * figure again and applies the difference.
 */
#include "app/player/figure_hit_points.h"

#include "app/player/figure_parts.h"
#include "engine/core/game_object.h"
#include "engine/scene/renderer.h"
#include "minigames/redlight/red_light_runner.h"

namespace app {
namespace {
constexpr size_t kTorso = 2;  // the figure's parts: legs, torso, head, arms
}

void FigureHitPoints::Follow(const MiniGames::RedLight::Scripts::RedLightRunner& runner) {
  _body = runner.renderer;
  _points.clear();
  if (const engine::Renderer* body = _body.get()) {
    // The standing figure needs the same build as the drawn one, or the two torsos would differ
    // even at rest.
    const engine::Vector3 build = body->gameObject().transform().localScale();
    BuildFigure(FigurePose{}, build.x / kStandardFigureWidth, build.y, _parts);
    if (_parts.size() > kTorso) _fromStanding = glm::inverse(_parts[kTorso].local);
  }
  for (const auto& point : runner.hitPoints)
    if (engine::GameObject* object = point.get())
      _points.push_back({object, object->transform().localPosition()});
}

void FigureHitPoints::LateUpdate() {
  const engine::Renderer* body = _body.get();
  engine::Matrix4x4 root;
  // PosedFigure refills _parts, so the size check has to come after it. When no figure is posed,
  // the points stay where they were last put.
  if (!body || _points.empty() || !PosedFigure(*body, _parts, root) || _parts.size() <= kTorso) return;
  // From the standing torso to the posed one, in the runner's space (the points' parent).
  const glm::mat4 move = _parts[kTorso].local * _fromStanding;
  // Starting from the stored standing place each frame keeps rounding errors from piling up.
  for (const Point& p : _points)
    if (engine::GameObject* object = p.object.get())
      object->transform().SetLocalPosition(engine::Vector3(move * glm::vec4(p.standing, 1.0f)));
}

}  // namespace app
