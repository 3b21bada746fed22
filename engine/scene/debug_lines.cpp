/*
 * Stores lines and texts beside parallel arrays of lifetimes, and forwards the static DebugDraw
 * calls to the current world's store. Adding stamps an entry with the game time and the frame it
 * must last to, Render notes which frame has been drawn, and Commit drops what has outlived both
 * limits. An entry and its lifetime share an index, so the two arrays must be pushed, moved and
 * resized together.
 */
#include "engine/scene/debug_lines.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

DebugLines* DebugLines::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<DebugLines>() : nullptr;
}

DebugLines::Life DebugLines::LifeFor(float duration) const {
  const Clock& clock = _world.clock();
  const int64_t frame = clock.frameCount();
  // After this frame's rendering a line waits for the next one.
  const int64_t lastFrame = _renderedFrame == frame ? frame + 1 : frame;
  // A line of duration 0 added in frame 10 before Render gets lastFrame 10 and goes in that
  // frame's Commit; added after Render it gets 11 and survives until the Commit of frame 11.
  return {clock.time() + (duration > 0.0f ? static_cast<double>(duration) : 0.0), lastFrame};
}

bool DebugLines::Full(size_t count, size_t max) {
  if (count < max) return false;
  // Lines and texts share this flag, so whichever fills up first uses up the one warning.
  if (!_warnedFull) {
    Log::Warning("DebugLines: {} lines and {} texts are kept at most; further ones are dropped", kMaxLines,
                 kMaxTexts);
    _warnedFull = true;
  }
  return true;
}

void DebugLines::Add(Vector3 from, Vector3 to, Color color, float duration) {
  if (Full(_lines.size(), kMaxLines)) return;
  _lines.push_back({from, to, color});
  _life.push_back(LifeFor(duration));
}

void DebugLines::AddText(Vector3 position, std::string_view text, Color color, int size) {
  if (text.empty() || size <= 0 || Full(_texts.size(), kMaxTexts)) return;
  if (text.size() > kMaxTextBytes) {
    // Reading text[cut] is in range because the text is longer than the limit. A three-byte
    // character at bytes 255 to 257 has a continuation byte at 256, so cut steps back to 255 and
    // the whole character is left out.
    size_t cut = kMaxTextBytes;
    // Back to the first byte of the character that does not fit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut);
  }
  // The offset is the buffer's size before the append, so this record has to be made first.
  _texts.push_back({position, color, size < kMaxTextSize ? size : kMaxTextSize,
                    static_cast<uint32_t>(_chars.size()), static_cast<uint32_t>(text.size())});
  _chars.append(text);
  _textLife.push_back(LifeFor(0.0f));
}

void DebugLines::Render() { _renderedFrame = _world.clock().frameCount(); }

void DebugLines::Commit() {
  const Clock& clock = _world.clock();
  const int64_t frame = clock.frameCount();
  const double now = clock.time();
  size_t kept = 0;
  for (size_t i = 0; i < _lines.size(); ++i) {
    // Both limits must have passed: the frame limit gives short lines their one rendering, the
    // time limit keeps longer ones while game time stands still.
    if (_life[i].lastFrame <= frame && _life[i].until <= now) continue;
    _lines[kept] = _lines[i];
    _life[kept] = _life[i];
    ++kept;
  }
  _lines.resize(kept);
  _life.resize(kept);
  // Texts keep their order, so the bytes of the ones kept only move towards the front.
  kept = 0;
  size_t bytes = 0;
  for (size_t i = 0; i < _texts.size(); ++i) {
    if (_textLife[i].lastFrame <= frame && _textLife[i].until <= now) continue;
    DebugText t = _texts[i];
    // With texts of 5, 3 and 4 bytes and the first expired, the second moves from offset 5 to 0
    // and the third from 8 to 3, leaving 7 bytes. Source and target may overlap, which move
    // allows.
    if (t.offset != bytes)
      std::char_traits<char>::move(_chars.data() + bytes, _chars.data() + t.offset, t.length);
    t.offset = static_cast<uint32_t>(bytes);
    bytes += t.length;
    _texts[kept] = t;
    _textLife[kept] = _textLife[i];
    ++kept;
  }
  _texts.resize(kept);
  _textLife.resize(kept);
  _chars.resize(bytes);
}

void DebugDraw::Line(Vector3 from, Vector3 to, Color color, float duration) {
  if (DebugLines* lines = DebugLines::Current()) lines->Add(from, to, color, duration);
}

void DebugDraw::GizmoLine(Vector3 from, Vector3 to) {
  if (DebugLines* lines = DebugLines::Current()) lines->Add(from, to, lines->gizmoColor, 0.0f);
}

void DebugDraw::GizmoText(Vector3 position, std::string_view text, Color color, int size) {
  if (DebugLines* lines = DebugLines::Current()) lines->AddText(position, text, color, size);
}

Color DebugDraw::GizmoColor() {
  const DebugLines* lines = DebugLines::Current();
  return lines ? lines->gizmoColor : Colors::white;
}

void DebugDraw::SetGizmoColor(Color color) {
  if (DebugLines* lines = DebugLines::Current()) lines->gizmoColor = color;
}

}  // namespace engine
