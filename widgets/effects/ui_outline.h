#pragma once
// A black outline behind a graphic: its triangles drawn four more times, shifted diagonally by
// the effect distance ((dx, dy), (dx, -dy), (-dx, dy), (-dx, -dy)), in black. The four copies
// come first in the mesh (so they are drawn behind) and the unchanged graphic last: a mesh of N
// triangle vertices becomes 5N. The copies keep each vertex's opacity unless useGraphicAlpha is
// off (then they are opaque).
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/ui_vertex.h"

namespace Orvane::UI::Widgets {

class UIOutline : public engine::BaseMeshEffect {
 public:
  static constexpr float kMaxEffectDistance = 600.0f;

  engine::Vector2 effectDistance() const { return m_EffectDistance; }
  // Each component clamped to +-kMaxEffectDistance.
  void SetEffectDistance(engine::Vector2 distance);
  bool useGraphicAlpha() const { return m_UseGraphicAlpha; }
  void SetUseGraphicAlpha(bool use);

  void ModifyMesh(engine::VertexHelper& vh) override;

 private:
  // Copies [start, end) to the end of the list, then shifts and blackens the originals.
  void ApplyShadow(std::vector<engine::UIVertex>& verts, int start, int end, float x, float y) const;
  void SetDirty();

  engine::Vector2 m_EffectDistance{1.0f, -1.0f};
  bool m_UseGraphicAlpha = true;
};

}  // namespace Orvane::UI::Widgets
