/*
 * Draws a debug overlay of a race through the engine's gizmo calls. Draw first walks the race's
 * object tree for runners, then adds the finish line, the guards' aim and the doll's gaze, leaving
 * out a part whose controller is absent. The gizmo colour is state shared with other drawing code:
 * each part sets it before it draws, and Draw puts the caller's colour back at the end.
 */
#include "app/player/race_gizmos.h"

#include "engine/core/game_object.h"
#include "engine/scene/debug_lines.h"
#include "minigames/redlight/doll_controller.h"
#include "minigames/redlight/finish_controller.h"
#include "minigames/redlight/pink_man.h"
#include "minigames/redlight/red_light_level_controller.h"
#include "minigames/redlight/red_light_runner.h"
#include "utilities/extensions.h"
#include "utilities/orvane_helpers.h"

namespace app {
namespace {

using Gizmo = Orvane::Utility::GenericUtilities::OrvaneHelpers::Gizmo;
using MiniGames::RedLight::Scripts::RedLightRunner;

// The order of the tests is the priority: a win outranks a death, and both outrank movement, so a
// dead runner that still has speed shows red, not yellow. A speed of exactly 0.05 still counts as
// standing.
engine::Color RunnerColor(const RedLightRunner& runner) {
  if (runner.isWin) return {0.2f, 0.5f, 1.0f, 1.0f};
  if (runner.isDied) return engine::Colors::red;
  if (runner.currentSpeed > 0.05f) return engine::Colors::yellow;
  return engine::Colors::green;
}

// An arrow along an object's forward direction, from ahead of its position by offset (out of
// the head it looks from).
void Aim(const engine::GameObject* from, float offset, float length) {
  // Callers pass object references straight in, so an unset head or fire point ends here and draws
  // nothing.
  if (!from) return;
  const engine::Transform& t = from->transform();
  Gizmo::DrawArrow(t.position() + t.forward() * offset, t.forward(), length, 0.4f);
}

// Searching is tested first because it hides which way the doll faces; "watching" is what remains
// when it neither searches nor faces away.
const char* DollState(const MiniGames::RedLight::Scripts::DollController& doll) {
  if (doll.IsSearching()) return "searching";
  return doll.IsFacingAway() ? "facing away" : "watching";
}

}  // namespace

void RaceGizmos::Draw(const MiniGames::RedLight::Scripts::RedLightLevelController& race) const {
  const engine::Color before = engine::DebugDraw::GizmoColor();
  DrawRunners(race.gameObject());
  if (const auto* finish = race.finishController.get()) {
    engine::DebugDraw::SetGizmoColor(engine::Colors::white);
    if (engine::GameObject* line = race.gameObject().Find("FinishLineMark")) {
      // The line takes its width from the combined bounds of the mark's renderers and runs across
      // x at their centre depth, so it follows the mark when that is moved or resized.
      const engine::Bounds box =
          Orvane::Utility::GenericUtilities::Extensions::CalculateCumulativeBoundsByRenderer(*line);
      engine::DebugDraw::GizmoLine({box.min().x, 0.05f, box.center.z}, {box.max().x, 0.05f, box.center.z});
      Gizmo::DrawText({box.center.x, 0.05f, box.center.z}, "finish");
    }
    engine::DebugDraw::SetGizmoColor({1.0f, 0.4f, 0.7f, 1.0f});
    for (const auto& guard : finish->pinkMen)
      if (const auto* g = guard.get()) Aim(g->firePoint.get(), 0.0f, 3.0f);
  }
  if (const auto* doll = race.dollController.get()) {
    engine::DebugDraw::SetGizmoColor({1.0f, 0.6f, 0.1f, 1.0f});
    Aim(doll->head.get(), 1.6f, 8.0f);
    if (const engine::GameObject* head = doll->head.get())
      Gizmo::DrawText(head->transform().position() + engine::Vector3(0, 1.8f, 0), DollState(*doll));
  }
  engine::DebugDraw::SetGizmoColor(before);
}

// Goes depth first through the tree. An inactive object ends its whole branch, so runners below it
// get no ring, while the children of a runner are still visited.
void RaceGizmos::DrawRunners(engine::GameObject& object) const {
  if (!object.activeInHierarchy()) return;
  if (const auto* runner = object.GetComponent<RedLightRunner>()) {
    engine::DebugDraw::SetGizmoColor(RunnerColor(*runner));
    Gizmo::DrawCircle(object.transform().position() + engine::Vector3(0, 0.05f, 0), engine::Vectors::up, 0.6f,
                      24);
  }
  for (int i = 0; i < object.childCount(); ++i) DrawRunners(*object.GetChild(i));
}

}  // namespace app
