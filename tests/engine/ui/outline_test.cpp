/*
 * Compares a text's mesh before and after an outline effect is added. The plain mesh is saved
 * first, then the outlined one is checked copy by copy for offset, colour and indices. The copies
 * sit in the buffer as consecutive blocks of n vertices, with the original as the last block, and
 * the index arithmetic in the test relies on that.
 */
#include "engine/ui/outline.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class OutlineTest : public testing::UiTest {
 protected:
  Text* MakeText(const char* s) {
    GameObject* g = Place("text", {0, 0}, {200, 40});
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(20);
    // Half alpha differs from the outline's own alpha of 1, so the test can tell which of the two
    // the copies carry.
    t->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    t->SetText(s);
    return t;
  }
};

TEST_F(OutlineTest, DrawsEightShiftedCopiesInItsColourUnderTheGraphic) {
  Text* t = MakeText("ab");
  ui().RebuildDirtyGraphics();
  // Must be a copy, not a reference: the next pass changes the mesh that mesh() returns.
  const UIMesh plain = t->mesh();
  ASSERT_EQ(plain.vertices.size(), 8u);

  auto* outline = t->gameObject().AddComponent<Outline>();
  outline->SetEffectColor({0.0f, 0.0f, 0.2f, 1.0f});
  outline->SetEffectDistance(4.0f);
  ui().RebuildDirtyGraphics();
  const UIMesh& mesh = t->mesh();
  ASSERT_EQ(mesh.vertices.size(), 9 * plain.vertices.size());
  ASSERT_EQ(mesh.indices.size(), 9 * plain.indices.size());
  // The graphic itself comes last, so it is drawn over its outline.
  const size_t n = plain.vertices.size();
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(mesh.vertices[8 * n + i], plain.vertices[i]) << i;
  std::set<std::pair<int, int>> shifts;
  for (size_t copy = 0; copy < 8; ++copy) {
    SCOPED_TRACE(copy);
    // The first vertex gives the copy's shift; the inner loop then holds the other vertices to the
    // same one.
    const Vector3 d = mesh.vertices[copy * n].position - plain.vertices[0].position;
    EXPECT_NEAR(glm::length(d), 4.0f, 1e-4f) << "every copy lies at the outline's distance";
    // Rounding lets a set compare the shifts: a diagonal of about (2.83, 2.83) goes in as (3, 3)
    // and stays apart from (4, 0).
    shifts.insert({static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y))});
    for (size_t i = 0; i < n; ++i) {
      const UIVertex& v = mesh.vertices[copy * n + i];
      EXPECT_NEAR(glm::length(v.position - plain.vertices[i].position - d), 0.0f, 1e-4f) << "moves as one";
      // The blue of 0.2 becomes 0.2 x 255 = 51.
      EXPECT_EQ(v.color, Color32(0, 0, 51, plain.vertices[i].color.a)) << "its colour, the vertex's alpha";
    }
    // Each copy's triangles must point into its own block: with n = 8, index 0 of copy 3 is 24.
    for (size_t i = 0; i < plain.indices.size(); ++i)
      EXPECT_EQ(mesh.indices[copy * plain.indices.size() + i], plain.indices[i] + copy * n);
  }
  EXPECT_EQ(shifts.size(), 8u) << "eight different directions";

  outline->SetEnabled(false);
  ui().RebuildDirtyGraphics();
  EXPECT_EQ(t->mesh().vertices.size(), n) << "a disabled outline leaves the mesh alone";
}

}  // namespace
}  // namespace engine
