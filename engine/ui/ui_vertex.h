#pragma once
// One vertex of a UI mesh: position in the graphic's local space (pixels of its rectangle),
// colour and texture coordinates. uv1..uv3 carry extra data for effects (a shine band, ...).
#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/ui/color32.h"

namespace engine {

struct UIVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0{0.0f};
  Vector4 uv1{0.0f};
  Vector4 uv2{0.0f};
  Vector4 uv3{0.0f};

  bool operator==(const UIVertex&) const = default;
};

// A built mesh: indexed triangles, as the backend draws it.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<uint32_t> indices;
};

}  // namespace engine
