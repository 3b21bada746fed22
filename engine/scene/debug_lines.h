#pragma once
// World-space lines for a debug view of the scene: debug lines in a colour for a duration of
// game time, and gizmo lines in the current gizmo colour for one frame. A backend draws them in
// its 3-D view while its debug drawing is on; without one they are kept and dropped alike.
//
// A line shows in the first frame rendered after it was added (a line added after rendering, in
// the GUI pass or at the end of the frame, shows in the next frame), then for as long as its
// duration of game time lasts (a duration of 0 or less: that one frame). Lines stand still at
// time scale 0. At most kMaxLines are kept; more are dropped (with one warning per world), so a loop that
// draws without end cannot exhaust memory. Nothing allocates once the storage has grown.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {

class World;

struct DebugLine {
  Vector3 from;
  Vector3 to;
  Color color;
};

class DebugLines : public WorldSystem {
 public:
  static constexpr size_t kMaxLines = 1u << 16;

  explicit DebugLines(World& world) : _world(world) {}
  // The debug lines of the current world, or null when there is none.
  static DebugLines* Current();

  void Add(Vector3 from, Vector3 to, Color color, float duration);
  // The lines to draw now, oldest first.
  const std::vector<DebugLine>& lines() const { return _lines; }

  // The colour of gizmo lines.
  Color gizmoColor = Colors::white;

  void Render() override;
  void Commit() override;

 private:
  struct Life {
    double until;       // game time the line lasts to
    int64_t lastFrame;  // it stays at least to the end of this frame
  };

  World& _world;
  std::vector<DebugLine> _lines;
  std::vector<Life> _life;
  int64_t _renderedFrame = -1;
  bool _warnedFull = false;
};

// Drawing into the current world's debug lines (nothing without a world).
class DebugDraw {
 public:
  static void Line(Vector3 from, Vector3 to, Color color = Colors::white, float duration = 0.0f);
  // A line for this frame in the gizmo colour.
  static void GizmoLine(Vector3 from, Vector3 to);
  static Color GizmoColor();
  static void SetGizmoColor(Color color);
};

}  // namespace engine
