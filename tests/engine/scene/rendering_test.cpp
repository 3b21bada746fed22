/*
 * Checks the data that drawing relies on: the geometry of primitive meshes, material properties,
 * and the state of renderers and lights. Meshes are shared objects compared by pointer, whereas
 * materials can be shared between renderers or copied, and the tests pin down when a change is
 * seen by others. The mesh and material tests need no world; those for renderers and lights create
 * their components in one.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/directional_light.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh.h"
#include "engine/scene/renderer.h"
#include "engine/services/quality_settings.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

TEST(Mesh, PrimitivesFaceOutwardsAndFitTheirSizes) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  } cases[] = {{PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
               {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
               {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}}};
  // All six primitives are checked at all three details, because a coarser mesh must keep the same
  // size and centre.
  for (const MeshDetail detail : {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Low})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << ToString(c.type) << " at detail " << static_cast<int>(detail));
      const Mesh& m = *Mesh::Primitive(c.type, detail);
      ASSERT_EQ(m.indices.size() % 3, 0u);
      ASSERT_EQ(m.normals.size(), m.vertices.size());
      ASSERT_EQ(m.uv.size(), m.vertices.size());
      EXPECT_NEAR(Distance(m.bounds.size(), c.size), 0.0f, 1e-4f);
      EXPECT_NEAR(Magnitude(m.bounds.center), 0.0f, 1e-4f);
      // Counts the triangles that were really tested, so a mesh made only of collapsed ones cannot
      // pass unnoticed.
      int faced = 0;
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                      v = m.vertices[m.indices[i + 2]];
        // The cross product of two edges points to the side given by the winding order. Swapping
        // two indices of the triangle would flip it and make the dot product below negative.
        const Vector3 n = glm::cross(b - a, v - a);
        // The length is twice the triangle's area; with almost no area the direction is
        // meaningless, so the triangle is skipped.
        if (glm::length(n) < 1e-8f) continue;  // collapsed at a pole
        const Vector3 normal =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_GT(glm::dot(n, normal), 0.0f) << "triangle " << i / 3;
        ++faced;
      }
      EXPECT_GT(faced, 0);
    }
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Quad)->normals.front(), Vectors::back);
  // This compares pointers, not contents: asking twice must return the same mesh, so changing it
  // for one user would change it for all.
  EXPECT_EQ(Mesh::Primitive(PrimitiveType::Box), Mesh::Primitive(PrimitiveType::Box)) << "shared";
}

TEST(Mesh, CoarserDetailsOfRoundShapesHaveFewerTrianglesAndFlatOnesShareOneMesh) {
  for (const PrimitiveType round : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    SCOPED_TRACE(ToString(round));
    const size_t full = Mesh::Primitive(round, MeshDetail::Full)->indices.size();
    const size_t medium = Mesh::Primitive(round, MeshDetail::Medium)->indices.size();
    const size_t low = Mesh::Primitive(round, MeshDetail::Low)->indices.size();
    EXPECT_LT(medium, full);
    EXPECT_LT(low, medium);
  }
  // Flat shapes gain nothing from extra triangles, so each detail compared here must return the
  // very same mesh object.
  for (const PrimitiveType flat : {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Quad}) {
    SCOPED_TRACE(ToString(flat));
    EXPECT_EQ(Mesh::Primitive(flat, MeshDetail::Low), Mesh::Primitive(flat, MeshDetail::Full));
  }
}

TEST(Material, CopiesAreIndependentAndMissingPropertiesFallBack) {
  // The texture is filled through a mutable pointer first and handed to the material through a
  // const one.
  auto pixels = std::make_shared<Texture>("Red", 2, 2);
  pixels->Fill(Color32{255, 0, 0, 255});
  std::shared_ptr<const Texture> texture = pixels;
  Material red("Unlit/Color", "Red");
  red.SetColor(Colors::red);
  red.SetFloat("_Glossiness", 0.25f);
  red.SetVector("_Tiling", {2, 2, 0, 0});
  red.SetTexture(Material::kMainTexture, texture);
  // Copying duplicates the property values but not the texture: the copy's colour changes alone,
  // while both materials point to the same pixels.
  Material copy = red;
  copy.SetColor(Colors::green);
  EXPECT_EQ(red.color(), Colors::red);
  EXPECT_EQ(copy.color(), Colors::green);
  EXPECT_EQ(copy.GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(copy.mainTexture(), texture);
  EXPECT_EQ(copy.mainTexture()->pixels().size(), 4u);
  // A missing property returns the caller's fallback, and asking for it does not create it, as the
  // next check shows.
  EXPECT_EQ(red.GetFloat("_Missing", -1.0f), -1.0f);
  EXPECT_FALSE(red.HasProperty("_Missing"));
  EXPECT_TRUE(red.HasProperty("_Tiling"));
}

class RendererTest : public testing::WorldTest {};

TEST_F(RendererTest, SharedMaterialsAreSwappedPerRendererAndOwnCopiesStayPrivate) {
  auto red = std::make_shared<Material>("Standard", "Red");
  red->SetColor(Colors::red);
  auto green = std::make_shared<Material>("Standard", "Green");
  auto* a = world().CreateObject("a")->AddComponent<Renderer>();
  auto* b = world().CreateObject("b")->AddComponent<Renderer>();
  a->SetSharedMaterial(green);
  b->SetSharedMaterial(green);
  // Only the pointer held by this renderer changes; the green material and the other renderer are
  // untouched.
  a->SetSharedMaterial(red);
  EXPECT_EQ(a->sharedMaterial(), red);
  EXPECT_EQ(b->sharedMaterial(), green);
  // Calling material() replaces the shared red material with a copy owned by this renderer, and
  // sharedMaterial() returns that copy from then on. Code that only wants to read should use
  // sharedMaterial().
  a->material().SetColor(Colors::blue);  // a private copy now
  EXPECT_EQ(red->color(), Colors::red);
  EXPECT_EQ(a->sharedMaterial()->color(), Colors::blue);
}

TEST_F(RendererTest, BoundsFollowTheTransform) {
  auto* r = world().CreateObject("box")->AddComponent<Renderer>();
  r->SetPrimitive(PrimitiveType::Box);
  r->transform().SetPosition({1, 2, 3});
  r->transform().SetLocalScale({2, 4, 2});
  r->transform().SetEulerAngles({0, 45, 0});
  const Bounds b = r->bounds();
  EXPECT_NEAR(Distance(b.center, {1, 2, 3}), 0.0f, 1e-5f);
  // The box has half sizes 1, 2 and 1. Turned 45 degrees about y, its reach along x is cos 45 +
  // sin 45 = 1.414, while the height stays at 2, so the bounds are the axis-aligned box around the
  // turned shape.
  EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(b.extents.y, 2.0f, 1e-5f);
}

TEST_F(RendererTest, LightsCastShadowsOnlyWhileQualityAllows) {
  auto* light = world().CreateObject("sun")->AddComponent<DirectionalLight>();
  // A light shines along its forward axis, so a 90 degree pitch points it straight down.
  light->transform().SetEulerAngles({90, 0, 0});
  EXPECT_EQ(DirectionalLight::main(), light);
  EXPECT_NEAR(glm::dot(light->direction(), Vectors::down), 1.0f, 1e-5f);
  EXPECT_TRUE(light->castsShadows());
  QualitySettings::SetShadows(ShadowQuality::Disable);
  EXPECT_FALSE(light->castsShadows());
  // Quality allows shadows again here, so the light's own setting is the sole reason for the
  // result below.
  QualitySettings::SetShadows(ShadowQuality::HardOnly);
  light->shadows = LightShadows::None;
  EXPECT_FALSE(light->castsShadows());
}

}  // namespace
}  // namespace engine
