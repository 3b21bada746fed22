// The sliced filled image's mesh: slices kept at their size, cut straight by the fill in four
// directions with matching texture coordinates; its hit test through the nine-slice layout.
#include "widgets/images/sliced_filled_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/vertex_helper.h"
#include "tests/support/world_test.h"

namespace {

using Dir = Orvane::UI::Widgets::SlicedFilledImage::FillDirection;
using Orvane::UI::Widgets::SlicedFilledImage;

// The extent of a mesh and of its texture coordinates.
struct Extent {
  // The bounds start inside out, so the first vertex replaces them whatever its position. For a
  // mesh without vertices they stay that way, with x0 greater than x1, which is why empty meshes
  // are checked by their quad count.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  float u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
};

// Builds a 200 x 40 bar and measures the mesh it produces.
class SlicedFilledImageTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* object = world().CreateObject("Bar", canvas);
    rect = object->AddComponent<engine::RectTransform>();
    // With anchors and pivot at the lower left corner, local positions run from (0, 0) to (200,
    // 40), so the expected numbers in the tests can be read directly as distances from that
    // corner.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({200, 40});
    image = object->AddComponent<SlicedFilledImage>();
    // A 100 x 40 bar with 20-pixel rounded ends and 10-pixel top and bottom edges, at one canvas
    // unit per pixel. Its texels are transparent in the columns 10..19 (inside the left end).
    texture = std::make_shared<engine::Texture>("bar", 100, 40);
    texture->Generate([](int x, int) {
      return engine::Color32{255, 255, 255, uint8_t(x >= 10 && x < 20 ? 0 : 255)};
    });
    // On the 200 x 40 rectangle the slices have columns 0..20, 20..180 and 180..200 and rows
    // 0..10, 10..30 and 30..40. The height equals the sprite's, so just the middle column is
    // stretched: its 60 texels cover 160 units.
    bordered = engine::Sprite::Create(texture, {0, 0, 100, 40}, {0.5f, 0.5f}, 100.0f, {20, 10, 20, 10});
    image->SetSprite(bordered);
  }
  // Rebuilds the mesh now and measures it.
  Extent Build(Dir direction, float fill) {
    image->SetFillDirection(direction);
    image->SetFillAmount(fill);
    // Marked by hand so that Rebuild makes a new mesh even if direction and fill are the same as
    // before, as when a test has changed only the size or the sprite.
    image->SetVerticesDirty();
    image->Rebuild(scratch);
    Extent e;
    for (const engine::UIVertex& v : image->mesh().vertices) {
      e.x0 = std::min(e.x0, v.position.x), e.x1 = std::max(e.x1, v.position.x);
      e.y0 = std::min(e.y0, v.position.y), e.y1 = std::max(e.y1, v.position.y);
      e.u0 = std::min(e.u0, v.uv0.x), e.u1 = std::max(e.u1, v.uv0.x);
      e.v0 = std::min(e.v0, v.uv0.y), e.v1 = std::max(e.v1, v.uv0.y);
    }
    return e;
  }
  // Quads share no vertices, so four vertices make one quad.
  size_t Quads() const { return image->mesh().vertices.size() / 4; }
  bool Hits(engine::Vector2 local) const {
    // The world x and y serve as the screen point, which goes with the null camera passed below.
    const engine::Vector3 screen = engine::MultiplyPoint(image->transform().localToWorldMatrix(), {local, 0});
    return image->IsRaycastLocationValid({screen.x, screen.y}, nullptr);
  }

  engine::RectTransform* rect = nullptr;
  SlicedFilledImage* image = nullptr;
  std::shared_ptr<engine::Texture> texture;
  std::shared_ptr<engine::Sprite> bordered;
  engine::VertexHelper scratch;
};

TEST_F(SlicedFilledImageTest, TheFillCutsSlicesStraightInEachDirection) {
  // The quad count is the number of columns reached times the rows reached. Right at 0.5 cuts at
  // 100, inside the middle column, so 2 x 3 = 6 quads; 100 is halfway along 20..180 and so falls
  // on texel 50, u = 0.5. Right at 0.05 cuts at 10, inside the left end: 1 x 3 = 3 quads, and as
  // the end isn't stretched, u = 10 / 100 = 0.1. Left at 0.05 mirrors this: it starts at 190,
  // texel 90, u = 0.9.
  struct Case {
    const char* name;
    Dir direction;
    float fill;
    size_t quads;
    Extent e;  // positions, then texture coordinates
  } cases[] = {
      {"right, half: the left end and the middle up to 100",
       Dir::Right,
       0.5f,
       6,
       {0, 0, 100, 40, 0, 0, 0.5f, 1}},
      {"right, 0.05: the left end cut, not squeezed", Dir::Right, 0.05f, 3, {0, 0, 10, 40, 0, 0, 0.1f, 1}},
      {"left, half", Dir::Left, 0.5f, 6, {100, 0, 200, 40, 0.5f, 0, 1, 1}},
      {"left, 0.05", Dir::Left, 0.05f, 3, {190, 0, 200, 40, 0.9f, 0, 1, 1}},
      {"up, half", Dir::Up, 0.5f, 6, {0, 0, 200, 20, 0, 0, 1, 0.5f}},
      {"down, half", Dir::Down, 0.5f, 6, {0, 20, 200, 40, 0, 0.5f, 1, 1}},
      {"full", Dir::Right, 1.0f, 9, {0, 0, 200, 40, 0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Extent e = Build(c.direction, c.fill);
    EXPECT_EQ(Quads(), c.quads);
    EXPECT_NEAR(e.x0, c.e.x0, 1e-4);
    EXPECT_NEAR(e.y0, c.e.y0, 1e-4);
    EXPECT_NEAR(e.x1, c.e.x1, 1e-4);
    EXPECT_NEAR(e.y1, c.e.y1, 1e-4);
    EXPECT_NEAR(e.u0, c.e.u0, 1e-4);
    EXPECT_NEAR(e.v0, c.e.v0, 1e-4);
    EXPECT_NEAR(e.u1, c.e.u1, 1e-4);
    EXPECT_NEAR(e.v1, c.e.v1, 1e-4);
  }
  // Each quad's corners run (x0, y0), (x0, y1), (x1, y1), (x1, y0) as triangles 0-1-2 and 2-3-0.
  Build(Dir::Right, 1.0f);
  // The first quad of the full bar is the lower left corner slice, 20 x 10, which is enough to pin
  // the corner order down.
  const auto& v = image->mesh().vertices;
  EXPECT_EQ(v[0].position, engine::Vector3(0, 0, 0));
  EXPECT_EQ(v[1].position, engine::Vector3(0, 10, 0));
  EXPECT_EQ(v[2].position, engine::Vector3(20, 10, 0));
  EXPECT_EQ(v[3].position, engine::Vector3(20, 0, 0));
  EXPECT_EQ(std::vector<uint32_t>(image->mesh().indices.begin(), image->mesh().indices.begin() + 6),
            (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(SlicedFilledImageTest, TinyFillsNarrowRectanglesAndTheCentreFlag) {
  // Without the cut-off this would be a sliver of 0.0009 x 200 = 0.18 units.
  Build(Dir::Right, 0.0009f);
  EXPECT_EQ(Quads(), 0u) << "below 0.001 nothing is drawn";

  image->SetFillCenter(false);
  Build(Dir::Right, 1.0f);
  EXPECT_EQ(Quads(), 8u) << "the eight border slices only";
  image->SetFillCenter(true);

  // 30 wide: the 20 + 20 ends shrink to 15 each and meet in the middle.
  rect->SetSizeDelta({30, 40});
  // The ends need 40 units and have 30, so they are scaled by 30 / 40: 20 becomes 15.
  const Extent e = Build(Dir::Right, 1.0f);
  EXPECT_NEAR(e.x1, 30, 1e-4);
  float leftEnd = 0;
  // Quads come column by column, so the first three, twelve vertices, are the left end, and their
  // greatest x is its width. A change in the order of the quads would break this loop.
  for (int i = 0; i < 3 * 4; ++i) leftEnd = std::max(leftEnd, image->mesh().vertices[size_t(i)].position.x);
  EXPECT_NEAR(leftEnd, 15, 1e-4);
}

TEST_F(SlicedFilledImageTest, WithoutBordersOneQuadLeavesTheMarginsOut) {
  auto plain = engine::Sprite::Create(texture, {0, 0, 100, 40});
  // The sprite is drawn at twice its width, so the margins of 10 pixels become 20 units on each
  // side and the drawn part is 20..180. Texture coordinates still count from the edge of the
  // sprite's rectangle, hence 0.1 at the start and 0.5 at the cut.
  plain->SetPadding({10, 0, 10, 0});
  image->SetSprite(plain);
  Extent e = Build(Dir::Right, 0.5f);
  EXPECT_EQ(Quads(), 1u);
  EXPECT_NEAR(e.x0, 20, 1e-4);
  EXPECT_NEAR(e.x1, 100, 1e-4) << "half of the drawn 20..180";
  EXPECT_NEAR(e.u0, 0.1f, 1e-4);
  EXPECT_NEAR(e.u1, 0.5f, 1e-4);

  image->SetSprite(engine::Sprite::Create(texture, {0, 0, 0.4f, 0.4f}));
  Build(Dir::Right, 1.0f);
  EXPECT_EQ(Quads(), 0u) << "a sprite that rounds to no size draws nothing";

  // The fill of 0.2 has no effect here, because there is no sprite to cut.
  image->SetSprite(nullptr);
  Build(Dir::Right, 0.2f);
  EXPECT_EQ(Quads(), 1u) << "without a sprite: the plain rectangle, unfilled";
}

TEST_F(SlicedFilledImageTest, HitsFollowTheNineSliceLayoutNotTheFill) {
  // A tenth of the bar is 20 units, so the points at 100 and 190 below lie well outside the
  // visible part and must still be hit.
  image->SetFillAmount(0.1f);
  // The position is mapped back to a texel through the slices: 15 gives texel 15, one of the
  // transparent columns; 100 gives texel 50 in the stretched middle; 190 gives texel 90 in the
  // right end. The alpha found there is compared with the threshold.
  struct Case {
    float threshold;
    engine::Vector2 local;
    bool hit;
  } cases[] = {
      {0.0f, {15, 20}, true},    // no threshold: everywhere
      {1.5f, {100, 20}, false},  // above 1: nowhere
      {0.5f, {15, 20}, false},   // the left end maps pixel for pixel: a transparent column
      {0.5f, {100, 20}, true},   // the stretched middle, beyond the fill
      {0.5f, {190, 20}, true},   // the right end
  };
  for (const Case& c : cases) {
    image->alphaHitTestMinimumThreshold = c.threshold;
    EXPECT_EQ(Hits(c.local), c.hit) << c.threshold << " at " << c.local.x;
  }
}

TEST_F(SlicedFilledImageTest, SpritesWaitingForTheirAtlasRebuildWhenItRegisters) {
  // A sprite packed into an atlas has no texture until the atlas is registered, as the ASSERT
  // below confirms.
  auto atlas = std::make_shared<engine::SpriteAtlas>("widgets-test-atlas", texture);
  auto packed = atlas->Pack("bar", {0, 0, 100, 40}, {0.5f, 0.5f}, 100.0f, {20, 10, 20, 10});
  ASSERT_EQ(packed->texture(), nullptr);
  image->SetSprite(packed);
  // This rebuild clears the dirty flag while the texture is still absent, so a dirty flag seen
  // after Register must come from the registration.
  image->Rebuild(scratch);
  // A second waiting image destroyed before its atlas comes is simply forgotten.
  auto* gone = world().CreateObject("Gone", &image->gameObject())->AddComponent<SlicedFilledImage>();
  gone->SetSprite(packed);
  engine::DestroyImmediate(&gone->gameObject());
  // Read after the first rebuild, so a greater version later means that a further mesh was made.
  const uint32_t before = image->meshVersion();
  EXPECT_FALSE(image->verticesDirty());
  // The event is static and shared by all images, so an image left waiting elsewhere would also
  // count as a listener and upset the check after Register.
  EXPECT_TRUE(engine::SpriteAtlasManager::atlasRegistered().HasListeners());
  engine::SpriteAtlasManager::Register(atlas);
  EXPECT_FALSE(engine::SpriteAtlasManager::atlasRegistered().HasListeners()) << "nobody waits any more";
  EXPECT_TRUE(image->verticesDirty());
  image->Rebuild(scratch);
  EXPECT_GT(image->meshVersion(), before);
  // The image now takes its texture from the registered atlas through the same sprite; SetSprite
  // isn't called again.
  EXPECT_EQ(image->mainTexture(), texture);
}

}  // namespace
