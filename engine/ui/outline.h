#pragma once
// A mesh effect that draws its graphic's mesh again under itself, shifted around it in eight
// directions in one colour, so text stays readable on any background. The copies take the
// effect colour's alpha times each vertex's own.
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class Outline : public BaseMeshEffect {
 public:
  Color effectColor() const { return _color; }
  void SetEffectColor(Color color);
  // The outline's width in the graphic's pixels.
  float effectDistance() const { return _distance; }
  void SetEffectDistance(float distance);

  void ModifyMesh(VertexHelper& vh) override;

 private:
  Color _color{0.0f, 0.0f, 0.0f, 0.5f};
  float _distance = 1.0f;
  std::vector<UIVertex> _vertices;  // the graphic's own mesh while it is copied
  std::vector<uint32_t> _indices;
};

}  // namespace engine
