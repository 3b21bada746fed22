#pragma once
// Triangle mesh data for the backend: positions, normals, texture coordinates and indices.
// Triangles face outwards where cross(b - a, c - a) points (clockwise seen from the front in the
// left-handed world). The primitives match the usual unit shapes:
//   Box 1 x 1 x 1; Sphere diameter 1; Capsule height 2, radius 0.5, along y; Cylinder height 2,
//   radius 0.5, along y; Plane 10 x 10 in x-z facing +y; Quad 1 x 1 in x-y facing -z.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

const char* ToString(PrimitiveType type);

// How finely the round primitives are tessellated: segments around y, rings per half sphere.
// Coarser details serve shapes that are small on screen (the flat ones are the same at every
// detail). A circle of r pixels drawn with n segments strays r (1 - cos(pi / n)) pixels from
// its outline: under half a pixel up to 58 px (Full), 14 px (Medium) or 6.5 px (Low). The
// coarser details space their rings as their segments (a ring spans 2 pi / n of the profile).
enum class MeshDetail { Full, Medium, Low };
struct Tessellation {
  int segments, rings;
};
Tessellation TessellationOf(MeshDetail detail);

struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<uint32_t> indices;  // three per triangle
  Bounds bounds;                  // in the mesh's own space

  // The shared, immutable mesh of a primitive, built on first use.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
  static Mesh Build(PrimitiveType type, MeshDetail detail = MeshDetail::Full);
  void RecalculateBounds();
};

}  // namespace engine
