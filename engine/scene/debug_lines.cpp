#include "engine/scene/debug_lines.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

DebugLines* DebugLines::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<DebugLines>() : nullptr;
}

void DebugLines::Add(Vector3 from, Vector3 to, Color color, float duration) {
  if (_lines.size() >= kMaxLines) {
    if (!_warnedFull) {
      Log::Warning("DebugLines::Add(): {} lines are kept already; further lines are dropped", kMaxLines);
      _warnedFull = true;
    }
    return;
  }
  const Clock& clock = _world.clock();
  const int64_t frame = clock.frameCount();
  // After this frame's rendering the line waits for the next one.
  const int64_t lastFrame = _renderedFrame == frame ? frame + 1 : frame;
  const double until = clock.time() + (duration > 0.0f ? static_cast<double>(duration) : 0.0);
  _lines.push_back({from, to, color});
  _life.push_back({until, lastFrame});
}

void DebugLines::Render() { _renderedFrame = _world.clock().frameCount(); }

void DebugLines::Commit() {
  const Clock& clock = _world.clock();
  const int64_t frame = clock.frameCount();
  const double now = clock.time();
  size_t kept = 0;
  for (size_t i = 0; i < _lines.size(); ++i) {
    if (_life[i].lastFrame <= frame && _life[i].until <= now) continue;
    _lines[kept] = _lines[i];
    _life[kept] = _life[i];
    ++kept;
  }
  _lines.resize(kept);
  _life.resize(kept);
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
  if (DebugLines* lines = DebugLines::Current()) lines->Add(from, to, color, duration);
}

void DebugDraw::GizmoLine(Vector3 from, Vector3 to) {
  if (DebugLines* lines = DebugLines::Current()) lines->Add(from, to, lines->gizmoColor, 0.0f);
}

Color DebugDraw::GizmoColor() {
  const DebugLines* lines = DebugLines::Current();
  return lines ? lines->gizmoColor : Colors::white;
}

void DebugDraw::SetGizmoColor(Color color) {
  if (DebugLines* lines = DebugLines::Current()) lines->gizmoColor = color;
}

}  // namespace engine
