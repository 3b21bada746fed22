#include "engine/scene/mesh.h"

#include <array>
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // per half sphere

// A flat grid on the plane through center spanned by u and v, facing normal = cross(v, u).
void AddGrid(Mesh& m, Vector3 center, Vector3 u, Vector3 v, int cellsU, int cellsV) {
  const Vector3 normal = Normalized(glm::cross(v, u));
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j <= cellsV; ++j)
    for (int i = 0; i <= cellsU; ++i) {
      const float s = static_cast<float>(i) / cellsU, t = static_cast<float>(j) / cellsV;
      m.vertices.push_back(center + u * (s - 0.5f) + v * (t - 0.5f));
      m.normals.push_back(normal);
      m.uv.emplace_back(s, t);
    }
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
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const ProfilePoint& p : profile)
    for (int j = 0; j <= kSegments; ++j) {
      const float theta = 2.0f * kPi * j / kSegments;
      const float sx = std::sin(theta), cz = std::cos(theta);
      m.vertices.emplace_back(p.radius * sx, p.y, p.radius * cz);
      m.normals.push_back(Normalized(Vector3(p.normalRadius * sx, p.normalY, p.normalRadius * cz)));
      m.uv.emplace_back(static_cast<float>(j) / kSegments, p.v);
    }
  const uint32_t row = kSegments + 1;
  for (uint32_t i = 0; i + 1 < profile.size(); ++i)
    for (uint32_t j = 0; j < kSegments; ++j) {
      const uint32_t a = base + i * row + j, b = a + row, c = a + 1, d = b + 1;
      m.indices.insert(m.indices.end(), {a, c, b, c, d, b});
    }
}

// Half a sphere's profile from its equator (up) or pole (down), centred at centerY.
void AddHemisphereProfile(std::vector<ProfilePoint>& out, float radius, float centerY, bool upper, float v0,
                          float v1) {
  for (int k = 0; k <= kRings; ++k) {
    const float a = (upper ? static_cast<float>(k) : static_cast<float>(k - kRings)) / kRings * (kPi / 2.0f);
    const float t = static_cast<float>(k) / kRings;
    out.push_back(
        {radius * std::cos(a), centerY + radius * std::sin(a), std::cos(a), std::sin(a), v0 + (v1 - v0) * t});
  }
}

void AddCap(Mesh& m, float radius, float y, bool top) {
  const Vector3 normal = top ? Vectors::up : Vectors::down;
  const uint32_t center = static_cast<uint32_t>(m.vertices.size());
  m.vertices.emplace_back(0.0f, y, 0.0f);
  m.normals.push_back(normal);
  m.uv.emplace_back(0.5f, 0.5f);
  for (int j = 0; j <= kSegments; ++j) {
    const float theta = 2.0f * kPi * j / kSegments;
    m.vertices.emplace_back(radius * std::sin(theta), y, radius * std::cos(theta));
    m.normals.push_back(normal);
    m.uv.emplace_back(0.5f + 0.5f * std::sin(theta), 0.5f + 0.5f * std::cos(theta));
  }
  for (uint32_t j = 0; j < kSegments; ++j) {
    const uint32_t p = center + 1 + j, q = p + 1;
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
  for (const Face& f : faces) AddGrid(m, f.normal * 0.5f, f.u, f.v, 1, 1);
}

void BuildCapsule(Mesh& m) {
  std::vector<ProfilePoint> profile;
  AddHemisphereProfile(profile, 0.5f, -0.5f, false, 0.0f, 0.25f);
  AddHemisphereProfile(profile, 0.5f, 0.5f, true, 0.75f, 1.0f);
  AddRevolution(m, profile);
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
  return "Box";
}

Mesh Mesh::Build(PrimitiveType type) {
  Mesh m;
  switch (type) {
    case PrimitiveType::Box: BuildBox(m); break;
    case PrimitiveType::Sphere: {
      std::vector<ProfilePoint> profile;
      AddHemisphereProfile(profile, 0.5f, 0.0f, false, 0.0f, 0.5f);
      profile.pop_back();  // the equator is the first point of the upper half
      AddHemisphereProfile(profile, 0.5f, 0.0f, true, 0.5f, 1.0f);
      AddRevolution(m, profile);
      break;
    }
    case PrimitiveType::Capsule: BuildCapsule(m); break;
    case PrimitiveType::Cylinder:
      AddRevolution(m, {{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f}});
      AddCap(m, 0.5f, 1.0f, true);
      AddCap(m, 0.5f, -1.0f, false);
      break;
    case PrimitiveType::Plane:
      AddGrid(m, Vectors::zero, Vectors::right * 10.0f, Vectors::forward * 10.0f, 10, 10);
      break;
    case PrimitiveType::Quad: AddGrid(m, Vectors::zero, Vectors::right, Vectors::up, 1, 1); break;
  }
  m.RecalculateBounds();
  return m;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::array<std::shared_ptr<const Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const Mesh>(Build(type));
  return slot;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  bounds = Bounds::FromMinMax(vertices.front(), vertices.front());
  for (const Vector3& v : vertices) bounds.Encapsulate(v);
}

}  // namespace engine
