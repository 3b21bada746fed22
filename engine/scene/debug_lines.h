#pragma once
// World-space lines for a debug view of the scene: debug lines in a colour for a duration of
// game time, and gizmo lines in the current gizmo colour for one frame; beside them gizmo texts,
// short labels at a point of the scene for one frame. A backend draws them in its 3-D view while
// its debug drawing is on; without one they are kept and dropped alike.
//
// A line shows in the first frame rendered after it was added (a line added after rendering, in
// the GUI pass or at the end of the frame, shows in the next frame), then for as long as its
// duration of game time lasts (a duration of 0 or less: that one frame). Lines stand still at
// time scale 0. At most kMaxLines lines and kMaxTexts texts are kept; more are dropped (with one
// warning per world), and a text is cut to kMaxTextBytes, so a loop that draws without end cannot
// exhaust memory. Nothing allocates once the storage has grown (texts share one buffer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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

// A label of the debug view: its text is DebugLines::Text(label); size is the font size in pixels.
struct DebugText {
  Vector3 position;
  Color color;
  int size = 0;
  uint32_t offset = 0;  // of its bytes in the shared buffer
  uint32_t length = 0;
};

class DebugLines : public WorldSystem {
 public:
  static constexpr size_t kMaxLines = 1u << 16;
  static constexpr size_t kMaxTexts = 4096;
  static constexpr size_t kMaxTextBytes = 256;
  static constexpr int kMaxTextSize = 128;

  explicit DebugLines(World& world) : _world(world) {}
  // The debug lines of the current world, or null when there is none.
  static DebugLines* Current();

  void Add(Vector3 from, Vector3 to, Color color, float duration);
  // The lines to draw now, oldest first.
  const std::vector<DebugLine>& lines() const { return _lines; }
  // A text for one frame. Empty texts and sizes of 0 or less are not kept; larger sizes than
  // kMaxTextSize are drawn at it; a longer text is cut at the last whole character that fits.
  void AddText(Vector3 position, std::string_view text, Color color, int size);
  // The texts to draw now, oldest first, and the characters of one.
  const std::vector<DebugText>& texts() const { return _texts; }
  std::string_view Text(const DebugText& text) const { return {_chars.data() + text.offset, text.length}; }

  // The colour of gizmo lines.
  Color gizmoColor = Colors::white;

  void Render() override;
  void Commit() override;

 private:
  struct Life {
    double until;       // game time the line lasts to
    int64_t lastFrame;  // it stays at least to the end of this frame
  };
  Life LifeFor(float duration) const;
  bool Full(size_t count, size_t max);

  World& _world;
  std::vector<DebugLine> _lines;
  std::vector<Life> _life;
  std::vector<DebugText> _texts;
  std::vector<Life> _textLife;
  std::string _chars;
  int64_t _renderedFrame = -1;
  bool _warnedFull = false;
};

// Drawing into the current world's debug lines (nothing without a world).
class DebugDraw {
 public:
  static void Line(Vector3 from, Vector3 to, Color color = Colors::white, float duration = 0.0f);
  // A line for this frame in the gizmo colour.
  static void GizmoLine(Vector3 from, Vector3 to);
  // A text for this frame in a colour at a font size (pixels); backends draw it centred just
  // above position, facing the camera, at the same size wherever it stands.
  static void GizmoText(Vector3 position, std::string_view text, Color color, int size);
  static Color GizmoColor();
  static void SetGizmoColor(Color color);
};

}  // namespace engine
