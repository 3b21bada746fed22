/*
 * Builds the primitive shapes as indexed triangle lists with normals and texture coordinates.
 * Build chooses the shape and puts it together from flat grids, profiles swept about the y axis
 * and end caps, then computes the bounds; Primitive hands out shared, cached results. Each helper
 * appends to the mesh and offsets its indices by the vertex count it finds, so several can run on
 * one mesh in turn. In every triangle the cross product of the edges from the first corner to the
 * second and to the third points out of the surface.
 */
#include "engine/scene/mesh.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// A flat grid on the plane through center spanned by u and v, facing normal = cross(v, u).
void AddGrid(Mesh& m, Vector3 center, Vector3 u, Vector3 v, int cellsU, int cellsV) {
  // The order cross(v, u) has to match the index order below: the edges from a to c and from a to
  // b run along v and u.
  const Vector3 normal = Normalized(glm::cross(v, u));
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= cellsV; ++j)
    for (int i = 0; i <= cellsU; ++i) {
      const float s = static_cast<float>(i) / cellsU, t = static_cast<float>(j) / cellsV;
      m.vertices.push_back(center + u * (s - 0.5f) + v * (t - 0.5f));
      m.normals.push_back(normal);
      m.uv.emplace_back(s, t);
    }
  // A row has one more vertex than it has cells: a 10 by 10 grid makes 121 vertices and 600
  // indices.
  const uint32_t row = static_cast<uint32_t>(cellsU + 1);
  for (int j = 0; j < cellsV; ++j)
    for (int i = 0; i < cellsU; ++i) {
      const uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, c, d, b});
    }
}

struct ProfilePoint {
  float radius, y, normalRadius, normalY, v;
};

// A surface of revolution about y from a profile listed bottom to top.
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  // Each ring repeats its first position at the end, so that u can run from 0 to 1 without
  // wrapping back inside the last segment.
  for (const ProfilePoint& p : profile)
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2.0f * kPi * j / segments;
      const float sx = std::sin(theta), cz = std::cos(theta);
      m.vertices.emplace_back(p.radius * sx, p.y, p.radius * cz);
      m.normals.push_back(Normalized(Vector3(p.normalRadius * sx, p.normalY, p.normalRadius * cz)));
      m.uv.emplace_back(static_cast<float>(j) / segments, p.v);
    }
  const uint32_t row = static_cast<uint32_t>(segments) + 1;
  // The quads join each ring to the one above it, so a profile listed from top to bottom would
  // turn the surface inside out. A profile of fewer than two points adds no triangles.
  for (uint32_t i = 0; i + 1 < profile.size(); ++i)
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = base + i * row + j, b = a + row, c = a + 1, d = b + 1;
      m.indices.insert(m.indices.end(), {a, c, b, c, d, b});
    }
}

// Half a sphere's profile from its equator (up) or pole (down), centred at centerY.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float radius, float centerY, bool upper, float v0,
                          float v1, int rings) {
  for (int k = 0; k <= rings; ++k) {
    // Both halves come out bottom to top: with 3 rings the lower one runs through -90, -60, -30
    // and 0 degrees, the upper one through 0, 30, 60 and 90.
    const float a = (upper ? static_cast<float>(k) : static_cast<float>(k - rings)) / rings * (kPi / 2.0f);
    const float t = static_cast<float>(k) / rings;
    out.push_back(
        {radius * std::cos(a), centerY + radius * std::sin(a), std::cos(a), std::sin(a), v0 + (v1 - v0) * t});
  }
}

void AddCap(Mesh& m, float radius, float y, bool top, int segments) {
  const Vector3 normal = top ? Vectors::up : Vectors::down;
  const uint32_t center = static_cast<uint32_t>(m.vertices.size());
  m.vertices.emplace_back(0.0f, y, 0.0f);
  m.normals.push_back(normal);
  m.uv.emplace_back(0.5f, 0.5f);
  // The rim's first position is repeated at the end, so q in the last triangle of the fan is still
  // a rim vertex.
  for (int j = 0; j <= segments; ++j) {
    const float theta = 2.0f * kPi * j / segments;
    m.vertices.emplace_back(radius * std::sin(theta), y, radius * std::cos(theta));
    m.normals.push_back(normal);
    m.uv.emplace_back(0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta));
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
    const uint32_t p = center + 1 + j, q = p + 1;
    // Angles grow from +z towards +x, so center, p, q faces up; the bottom cap swaps p and q to
    // face down.
    if (top) {
      m.indices.insert(m.indices.end(), {center, p, q});
    } else {
      m.indices.insert(m.indices.end(), {center, q, p});
    }
  }
}

void BuildBox(Mesh& m) {
  struct Face {
    Vector3 normal, u, v;  // cross(v, u) == normal
  };
  static const std::array<Face, 6> faces{{
      {Vectors::up, Vectors::right, Vectors::forward},
      {Vectors::down, Vectors::forward, Vectors::right},
      {Vectors::right, Vectors::forward, Vectors::up},
      {Vectors::left, Vectors::up, Vectors::forward},
      {Vectors::forward, Vectors::up, Vectors::right},
      {Vectors::back, Vectors::right, Vectors::up},
  }};
  // Faces share no vertices, which keeps each normal flat up to the edges: 24 vertices and 36
  // indices in all.
  for (const Face& f : faces) AddGrid(m, f.normal * 0.5f, f.u, f.v, 1, 1);
}

void BuildCapsule(Mesh& m, Tessellation t) {
  std::vector<ProfilePoint> profile;
  AddHemisphereProfile(profile, 0.5f, -0.5f, false, 0.0f, 0.25f, t.rings);
  // Both equators stay in the profile, at y -0.5 and 0.5. The strip between them is the straight
  // side, with v from 0.25 to 0.75, and the whole capsule reaches from -1 to 1.
  AddHemisphereProfile(profile, 0.5f, 0.5f, true, 0.75f, 1.0f, t.rings);
  AddRevolution(m, profile, t.segments);
}

}  // namespace

const char* ToString(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
  }
  // Reached only by a value outside the enumerators.
  return "Box";
}

Tessellation TessellationOf(MeshDetail detail) {
  switch (detail) {
    case MeshDetail::Full: return {24, 12};
    case MeshDetail::Medium: return {12, 3};
    case MeshDetail::Low: return {8, 2};
  }
  return {24, 12};
}

Mesh Mesh::Build(PrimitiveType type, MeshDetail detail) {
  const Tessellation t = TessellationOf(detail);
  Mesh m;
  switch (type) {
    case PrimitiveType::Box: BuildBox(m); break;
    case PrimitiveType::Sphere: {
      std::vector<ProfilePoint> profile;
      AddHemisphereProfile(profile, 0.5f, 0.0f, false, 0.0f, 0.5f, t.rings);
      profile.pop_back();  // the equator is the first point of the upper half
      AddHemisphereProfile(profile, 0.5f, 0.0f, true, 0.5f, 1.0f, t.rings);
      // With R rings the joined profile has 2R + 1 points: 12 rings and 24 segments give 25 rings
      // of 25 vertices, 625 in all.
      AddRevolution(m, profile, t.segments);
      break;
    }
    case PrimitiveType::Capsule: BuildCapsule(m, t); break;
    case PrimitiveType::Cylinder:
      // The side's normals are purely radial and the caps bring their own rim vertices, so the
      // shading breaks sharply at both edges.
      AddRevolution(m, {{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f}}, t.segments);
      AddCap(m, 0.5f, 1.0f, true, t.segments);
      AddCap(m, 0.5f, -1.0f, false, t.segments);
      break;
    case PrimitiveType::Plane:
      AddGrid(m, Vectors::zero, Vectors::right * 10.0f, Vectors::forward * 10.0f, 10, 10);
      break;
    case PrimitiveType::Quad: AddGrid(m, Vectors::zero, Vectors::right, Vectors::up, 1, 1); break;
  }
  m.RecalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type, MeshDetail detail) {
  // The flat shapes have one detail: every detail shares its mesh.
  const bool round =
      type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
  if (!round) detail = MeshDetail::Full;
  // The enum values index this table directly, so a new primitive type or detail level needs the
  // array sizes raised. The table holds a reference to each mesh it has built, which keeps it
  // alive after callers let go.
  static std::array<std::array<std::shared_ptr<const Mesh>, 3>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)][static_cast<size_t>(detail)];
  if (!slot) slot = std::make_shared<const Mesh>(Build(type, detail));
  return slot;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh does not reach it.
  bounds = Bounds::FromMinMax(vertices.front(), vertices.front());
  for (const Vector3& v : vertices) bounds.Encapsulate(v);
}

}  // namespace engine
