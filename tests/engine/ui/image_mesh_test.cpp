/*
 * Checks the vertices, UVs and indices that an image generates for its filled, sliced and simple
 * types, and the sprite arithmetic behind them. A test sets up an image with a sprite, calls
 * Build() to run the rebuild pass, and compares the mesh with points worked out by hand. Quads
 * list their corners as lower left, upper left, upper right, lower right, and the expected values
 * depend on that order. The last two tests need no mesh: they read the native size and the
 * sprite's UV rects directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class ImageMeshTest : public testing::UiTest {
 protected:
  // A 200 x 100 image whose local rect spans (0, 0)..(200, 100).
  Image* MakeImage(Vector2 size = {200, 100}) {
    GameObject* g = Place("image", {0, 0}, size);
    // With the pivot in the lower-left corner, local coordinates start at zero and expected
    // positions read as distances from the left and bottom edges.
    g->GetComponent<RectTransform>()->SetPivot({0, 0});
    return g->AddComponent<Image>();
  }
  // The middle quarter of a 400 x 200 texture: outer UVs (0.25, 0.25)..(0.75, 0.75).
  static std::shared_ptr<Sprite> QuarterSprite() {
    return Sprite::Create(std::make_shared<Texture>("atlas", 400, 200), {100, 50, 200, 100});
  }
  static std::vector<Vector2> Positions(const Image& image) {
    std::vector<Vector2> out;
    for (const UIVertex& v : image.mesh().vertices) out.emplace_back(v.position);
    return out;
  }
  static std::vector<Vector2> UVs(const Image& image) {
    std::vector<Vector2> out;
    for (const UIVertex& v : image.mesh().vertices) out.emplace_back(v.uv0);
    return out;
  }
  // Runs the rebuild pass directly. Setters leave the mesh as it was, so call this before reading
  // Positions() or UVs().
  void Build() { ui().RebuildDirtyGraphics(); }
};

// The size check must come first, since the loop indexes both vectors by the same i. A failed
// ASSERT leaves this helper but not the calling test, which carries on with its next check.
void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
  }
}

TEST_F(ImageMeshTest, FilledImages) {
  using M = Image::FillMethod;
  struct Case {
    const char* name;
    M method;
    // The start side depends on the method: 0 is left and 1 right for Horizontal, 1 is top for
    // Vertical, 0 is the lower-left corner for Radial90 and the bottom for Radial180 and
    // Radial360.
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> positions, uvs;
    // Filled shapes are triangle fans, so n points need (n - 2) x 3 indices: 3 for a triangle, 6
    // for four points, 9 for five.
    size_t indices;
  };
  // A linear fill cuts position and UV by the same share: a quarter from the left ends at x = 50
  // and u = 0.25 + 0.25 x 0.5 = 0.375. Radial angles are true angles in local space, not scaled to
  // the rect's shape: half of Radial90 is 45 degrees from (0, 0), which meets the top edge at
  // (100, 100) and not at the corner (200, 100). Clockwise keeps the part next to the left edge,
  // counter-clockwise the part next to the bottom edge.
  const Case cases[] = {
      {"horizontal from left",
       M::Horizontal,
       0,
       true,
       0.25f,
       {{0, 0}, {0, 100}, {50, 100}, {50, 0}},
       {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.375f, 0.75f}, {0.375f, 0.25f}},
       6},
      {"horizontal from right",
       M::Horizontal,
       1,
       true,
       0.25f,
       {{150, 0}, {150, 100}, {200, 100}, {200, 0}},
       {{0.625f, 0.25f}, {0.625f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}},
       6},
      {"vertical from top",
       M::Vertical,
       1,
       true,
       0.5f,
       {{0, 50}, {0, 100}, {200, 100}, {200, 50}},
       {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.5f}},
       6},
      {"radial 90 lower-left clockwise",
       M::Radial90,
       0,
       true,
       0.5f,
       {{0, 0}, {0, 100}, {100, 100}},
       {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.5f, 0.75f}},
       3},
      {"radial 90 lower-left counter-clockwise",
       M::Radial90,
       0,
       false,
       0.5f,
       {{0, 0}, {200, 0}, {200, 100}, {100, 100}},
       {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.75f}},
       6},
      {"radial 360 half from bottom clockwise",
       M::Radial360,
       0,
       true,
       0.5f,
       {{100, 50}, {100, 0}, {0, 0}, {0, 100}, {100, 100}},
       {{0.5f, 0.5f}, {0.5f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.75f}, {0.5f, 0.75f}},
       9},
      {"radial 360 quarter from bottom counter-clockwise",
       M::Radial360,
       0,
       false,
       0.25f,
       {{100, 50}, {100, 0}, {200, 0}, {200, 50}},
       {{0.5f, 0.5f}, {0.5f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.5f}},
       6},
      {"radial 180 half from bottom clockwise",
       M::Radial180,
       0,
       true,
       0.5f,
       {{100, 0}, {0, 0}, {0, 100}, {100, 100}},
       {{0.5f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.75f}, {0.5f, 0.75f}},
       6},
      {"full radial is the quad",
       M::Radial360,
       2,
       true,
       1.0f,
       {{0, 0}, {0, 100}, {200, 100}, {200, 0}},
       {{0.25f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}},
       6},
      {"nothing below a thousandth", M::Horizontal, 0, true, 0.0005f, {}, {}, 0},
  };
  // One image serves all the cases, so each case must set all four fill properties or it would
  // inherit them from the case before.
  Image* image = MakeImage();
  image->SetSprite(QuarterSprite());
  image->SetType(Image::Type::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    Build();
    ExpectPoints(Positions(*image), c.positions);
    ExpectPoints(UVs(*image), c.uvs);
    EXPECT_EQ(image->mesh().indices.size(), c.indices);
  }
}

TEST_F(ImageMeshTest, SlicedKeepsCornersAndStretchesTheMiddle) {
  auto texture = std::make_shared<Texture>("panel", 100, 100);
  // Borders of 10 in a 100-pixel texture put the inner UV lines at 0.1 and 0.9.
  auto sprite = Sprite::Create(texture, {0, 0, 100, 100}, {0.5f, 0.5f}, 100, {10, 10, 10, 10});
  struct Case {
    const char* name;
    Vector2 size;
    bool fillCenter;
    size_t vertices;
    std::vector<float> xs;  // the four slice lines across
  };
  // Nine quads make 36 vertices, and leaving out the centre makes 32. At a width of 12 the two
  // borders want 20, so both shrink by 12/20 to 6 and the middle column has no width, yet its
  // quads are still emitted. The height of 60 has room for both borders, so the rows stay at 0,
  // 10, 50 and 60.
  const Case cases[] = {
      {"wide", {200, 60}, true, 36, {0, 10, 190, 200}},
      {"without centre", {200, 60}, false, 32, {0, 10, 190, 200}},
      {"narrower than both borders", {12, 60}, true, 36, {0, 6, 6, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* image = MakeImage(c.size);
    image->SetSprite(sprite);
    image->SetType(Image::Type::Sliced);
    image->SetFillCenter(c.fillCenter);
    Build();
    const auto positions = Positions(*image);
    const auto uvs = UVs(*image);
    ASSERT_EQ(positions.size(), c.vertices);
    // Column-major quads: the first three quads are the left column, bottom to top.
    EXPECT_EQ(positions[0], Vector2(c.xs[0], 0));
    EXPECT_EQ(positions[2], Vector2(c.xs[1], 10));
    // Quad 3 follows the three quads of the left column. The centre would be quad 4, so this index
    // holds with and without it.
    EXPECT_EQ(positions[4 * 3 + 2], Vector2(c.xs[2], 10));  // bottom of the middle column
    EXPECT_EQ(positions.back(), Vector2(c.xs[3], 50));      // last quad: top right, lower-right corner
    // UVs do not shrink with the borders: the narrow case still samples the full 0.1.
    EXPECT_NEAR(uvs[2].x, 0.1f, 1e-6f);
    EXPECT_NEAR(uvs[2].y, 0.1f, 1e-6f);
    EXPECT_NEAR(uvs.back().x, 1.0f, 1e-6f);
    EXPECT_NEAR(uvs.back().y, 0.9f, 1e-6f);
    DestroyImmediate(&image->gameObject());
  }
}

TEST_F(ImageMeshTest, SimpleWithPreserveAspectAndPadding) {
  GameObject* g = Place("image", {0, 0}, {200, 200});
  auto* image = g->AddComponent<Image>();
  auto sprite = Sprite::Create(std::make_shared<Texture>("t", 100, 50), {0, 0, 100, 50});
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  Build();
  // A 2:1 sprite in a 200 x 200 rect keeps the full width and gets half the height, centred on the
  // pivot: -50..50.
  ExpectPoints(Positions(*image), {{-100, -50}, {-100, 50}, {100, 50}, {100, -50}});
  sprite->SetPadding({10, 0, 0, 5});  // transparent margins cut the same share off the quad
  image->SetPreserveAspect(false);
  Build();
  // The padding order is left, bottom, right, top. Left 10 of 100 and top 5 of 50 are both a
  // tenth, so 20 of the 200 units go from each of those sides: -100 becomes -80 and 100 becomes
  // 80.
  ExpectPoints(Positions(*image), {{-80, -100}, {-80, 80}, {100, 80}, {100, -100}});
  ExpectPoints(UVs(*image), {{0.1f, 0}, {0.1f, 0.9f}, {1, 0.9f}, {1, 0}});
}

TEST_F(ImageMeshTest, NativeSizeFollowsPixelsPerUnit) {
  Image* image = MakeImage();
  image->SetSprite(Sprite::Create(std::make_shared<Texture>("t", 64, 32), {0, 0, 64, 32}, {0.5f, 0.5f}, 200));
  image->SetNativeSize();
  // Size is pixels x reference / sprite pixels per unit. The expected 32 = 64 x 100 / 200 means
  // the canvas starts with a reference of 100; raising it to 200 gives 64.
  EXPECT_EQ(image->rectTransform().rect().size(), Vector2(32, 16));
  canvas->SetReferencePixelsPerUnit(200);
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform().rect().size(), Vector2(64, 32));
}

TEST_F(ImageMeshTest, SpriteRectsInTextureCoordinates) {
  auto texture = std::make_shared<Texture>("t", 200, 100);
  auto sprite = Sprite::Create(texture, {20, 10, 100, 50}, {0.25f, 0.5f}, 100, {10, 5, 30, 15});
  // Outer UVs: 20/200, 10/100, 120/200, 60/100. The border runs left, bottom, right, top, so the
  // inner ones are 30/200, 15/100, 90/200 and 45/100.
  EXPECT_EQ(sprite->outerUV(), Vector4(0.1f, 0.1f, 0.6f, 0.6f));
  EXPECT_EQ(sprite->innerUV(), Vector4(0.15f, 0.15f, 0.45f, 0.45f));
  // The least size that still holds the borders: 10 + 30 across and 5 + 15 down. The pivot below
  // is in pixels within the sprite's rect: 0.25 x 100 and 0.5 x 50.
  EXPECT_EQ(sprite->minSize(), Vector2(40, 20));
  EXPECT_EQ(sprite->pivot(), Vector2(25, 25));
}

}  // namespace
}  // namespace engine
