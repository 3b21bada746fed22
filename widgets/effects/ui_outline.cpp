/*
 * Gives a graphic a black outline by rebuilding its mesh as five layers of triangles. ModifyMesh
 * takes the vertices into a pooled scratch list, lets ApplyShadow add one shifted layer per
 * diagonal, and writes the list back. The setters ask for a rebuild when a value really changes.
 */
#include "widgets/effects/ui_outline.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"
#include "widgets/effects/list_pool.h"

namespace Orvane::UI::Widgets {

void UIOutline::SetEffectDistance(engine::Vector2 distance) {
  distance.x = std::clamp(distance.x, -kMaxEffectDistance, kMaxEffectDistance);
  distance.y = std::clamp(distance.y, -kMaxEffectDistance, kMaxEffectDistance);
  // Compared after clamping, so two distances beyond the limit count as equal and cause no
  // rebuild.
  const engine::Vector2 moved = distance - m_EffectDistance;
  if (moved.x * moved.x + moved.y * moved.y <= 1e-10f) return;
  m_EffectDistance = distance;
  SetDirty();
}

void UIOutline::SetUseGraphicAlpha(bool use) {
  if (use == m_UseGraphicAlpha) return;
  m_UseGraphicAlpha = use;
  SetDirty();
}

void UIOutline::SetDirty() {
  if (engine::Graphic* g = graphic()) g->SetVerticesDirty();
}

void UIOutline::ModifyMesh(engine::VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  std::vector<engine::UIVertex>& verts = ListPool<engine::UIVertex>::Get();
  vh.GetUIVertexStream(verts);
  const int n = static_cast<int>(verts.size());
  verts.reserve(static_cast<size_t>(n) * 5);
  const float dx = m_EffectDistance.x, dy = m_EffectDistance.y;
  const engine::Vector2 offsets[4] = {{dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
  int start = 0;
  // Each pass blackens the current range and appends its untouched copy, which the next pass works
  // on. With 6 vertices the passes start at 0, 6, 12 and 18, leaving the original at 24 to 29.
  for (const engine::Vector2& o : offsets) {
    ApplyShadow(verts, start, start + n, o.x, o.y);
    start += n;  // the unchanged copies just appended
  }
  // The stream already holds the original triangles, so the old mesh must go first.
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
  ListPool<engine::UIVertex>::Release(verts);
}

void UIOutline::ApplyShadow(std::vector<engine::UIVertex>& verts, int start, int end, float x,
                            float y) const {
  for (int i = start; i < end; ++i) {
    verts.push_back(verts[static_cast<size_t>(i)]);  // capacity reserved: no reallocation
    // Taken after the push_back, which may move the storage if the list has to grow.
    engine::UIVertex& v = verts[static_cast<size_t>(i)];
    v.position.x += x;
    v.position.y += y;
    constexpr int kShadowAlpha = 255;  // black, opaque
    const int alpha = m_UseGraphicAlpha ? v.color.a * kShadowAlpha / 255 : kShadowAlpha;
    v.color = engine::Color32(0, 0, 0, static_cast<uint8_t>(alpha));
  }
}

}  // namespace Orvane::UI::Widgets
