// OrvaneHelpers::Debug and OrvaneHelpers::Gizmo: the shapes as debug or gizmo lines.
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "utilities/debug_shapes.h"
#include "utilities/orvane_helpers.h"

namespace Orvane::Utility::GenericUtilities {
namespace {

using engine::Vector3;

// Handed to detail::Circle as its function on points; it leaves each point where it is.
auto Same() {
  return [](Vector3 p) { return p; };
}

// Colour and duration are captured by value because the returned function outlives this call's
// parameters.
auto DebugLine(engine::Color color, float duration) {
  return [color, duration](Vector3 a, Vector3 b) { engine::DebugDraw::Line(a, b, color, duration); };
}

auto GizmoLine() {
  return [](Vector3 a, Vector3 b) { engine::DebugDraw::GizmoLine(a, b); };
}

// The camera's forward direction is read once, at the call, so a debug arrow head that stays for
// several seconds does not turn when the camera moves later.
template <class Line>
void Tip(Vector3 bottomPoint, Vector3 direction, float width, float length, Line&& line) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  detail::ArrowTip(bottomPoint, direction, width, length, camera->transform().forward(), line);
}

// The shaft stops where the head begins: length 5 with tipSize 1 draws a shaft of 4 and a head
// over the last 1.
template <class Line>
void Arrow(std::string_view operation, Vector3 pivot, Vector3 direction, float length, float tipSize,
           Line&& line) {
  // Equal sizes pass and give a shaft of zero length with a full head; a longer tip would make the
  // shaft run backwards from the pivot.
  if (length < tipSize) {
    engine::Log::Error("{}: tipSize is longer than length", operation);
    return;
  }
  // Normalising makes length a true world distance whatever the size of direction, and Tip, which
  // does not normalise, gets a unit vector too.
  const Vector3 d = engine::Normalized(direction);
  const Vector3 bottom = pivot + d * (length - tipSize);
  line(pivot, bottom);
  // The shaft is already drawn by now, so without a main camera the arrow appears without its
  // head.
  Tip(bottom, d, tipSize, tipSize, line);
}

}  // namespace

void OrvaneHelpers::Debug::DrawCircle(Vector3 center, Vector3 normal, float radius, engine::Color color,
                                      float duration, int32_t segmentCount) {
  detail::Circle(center, normal, radius, segmentCount, Same(), DebugLine(color, duration));
}

void OrvaneHelpers::Debug::DrawArrowTip(Vector3 bottomPoint, Vector3 direction, float width, float length,
                                        engine::Color color, float duration) {
  Tip(bottomPoint, direction, width, length, DebugLine(color, duration));
}

void OrvaneHelpers::Debug::DrawArrow(Vector3 pivot, Vector3 direction, float length, float tipSize,
                                     engine::Color color, float duration) {
  // The name is only the prefix of the logged error, telling debug calls from gizmo calls.
  Arrow("OrvaneHelpers.Debug.DrawArrow()", pivot, direction, length, tipSize, DebugLine(color, duration));
}

void OrvaneHelpers::Debug::DrawBounds(const engine::Bounds& bounds, engine::Color color, float duration) {
  detail::Box(bounds, DebugLine(color, duration));
}

void OrvaneHelpers::Gizmo::DrawCircle(Vector3 center, Vector3 normal, float radius, int32_t segmentCount) {
  detail::Circle(center, normal, radius, segmentCount, Same(), GizmoLine());
}

void OrvaneHelpers::Gizmo::DrawArrowTip(Vector3 bottomPoint, Vector3 direction, float width, float length) {
  Tip(bottomPoint, direction, width, length, GizmoLine());
}

void OrvaneHelpers::Gizmo::DrawArrow(Vector3 pivot, Vector3 direction, float length, float tipSize) {
  Arrow("OrvaneHelpers.Gizmo.DrawArrow()", pivot, direction, length, tipSize, GizmoLine());
}

// The gizmo colour is read at the time of the call; the next overload adds the default size and
// the last one draws.
void OrvaneHelpers::Gizmo::DrawText(Vector3 position, std::string_view text) {
  DrawText(position, text, engine::DebugDraw::GizmoColor());
}

void OrvaneHelpers::Gizmo::DrawText(Vector3 position, std::string_view text, engine::Color color) {
  DrawText(position, text, color, kTextSize);
}

void OrvaneHelpers::Gizmo::DrawText(Vector3 position, std::string_view text, engine::Color color,
                                    int32_t size) {
  engine::DebugDraw::GizmoText(position, text, color, size);
}

}  // namespace Orvane::Utility::GenericUtilities
