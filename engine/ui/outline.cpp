/*
 * Turns a mesh into nine layers: ModifyMesh takes the helper's vertices and indices into members,
 * empties the helper, then refills it with eight tinted, shifted copies and the original. A quad
 * of 4 vertices leaves as 36. The setters mark the graphic's vertices dirty when the value really
 * changes.
 */
#include "engine/ui/outline.h"

#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

namespace engine {

void Outline::SetEffectColor(Color color) {
  if (color == _color) return;
  _color = color;
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Outline::SetEffectDistance(float distance) {
  if (distance == _distance) return;
  _distance = distance;
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void Outline::ModifyMesh(VertexHelper& vh) {
  if (vh.currentVertCount() == 0 || _distance == 0.0f) return;
  _vertices = vh.vertices();
  _indices = vh.indices();
  vh.Clear();
  // The eight neighbours of a square, the diagonals pulled in to the same distance.
  constexpr float kDiagonal = 0.7071068f;
  const Vector2 offsets[8] = {{1, 0},
                              {-1, 0},
                              {0, 1},
                              {0, -1},
                              {kDiagonal, kDiagonal},
                              {-kDiagonal, kDiagonal},
                              {kDiagonal, -kDiagonal},
                              {-kDiagonal, -kDiagonal}};
  const Color32 tint = Color32::From(_color);
  for (const Vector2& o : offsets) {
    // Source indices count from 0, so each copy shifts them by the vertices already added: with a
    // 4-vertex mesh the third copy starts at 8.
    const int base = vh.currentVertCount();
    for (UIVertex v : _vertices) {
      v.position += Vector3(o * _distance, 0.0f);
      // Integer division rounds down: tint alpha 128 on vertex alpha 128 gives 16384 / 255 = 64.
      const int alpha = v.color.a * tint.a / 255;
      v.color = Color32(tint.r, tint.g, tint.b, static_cast<uint8_t>(alpha));
      vh.AddVert(v);
    }
    for (size_t i = 0; i + 2 < _indices.size(); i += 3)
      vh.AddTriangle(base + static_cast<int>(_indices[i]), base + static_cast<int>(_indices[i + 1]),
                     base + static_cast<int>(_indices[i + 2]));
  }
  // Added last, so its triangles follow the copies' in the index list and are drawn over them.
  const int base = vh.currentVertCount();
  for (const UIVertex& v : _vertices) vh.AddVert(v);
  for (size_t i = 0; i + 2 < _indices.size(); i += 3)
    vh.AddTriangle(base + static_cast<int>(_indices[i]), base + static_cast<int>(_indices[i + 1]),
                   base + static_cast<int>(_indices[i + 2]));
}

}  // namespace engine
