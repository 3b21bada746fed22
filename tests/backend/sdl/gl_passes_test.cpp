// The GL passes drawn for real into an offscreen window and read back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/backend/sdl/gl_scene_pass.h"
#include "engine/backend/sdl/gl_scene_renderer.h"
#include "engine/backend/sdl/gl_ui_batch.h"
#include "engine/scene/mesh.h"
#include "tests/backend/sdl/offscreen_window.h"

namespace engine {
namespace {

class GlPassesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    w = backend->pixelWidth();
    h = backend->pixelHeight();
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // A square on the ground plane (y = 0), facing up, `half` to each side of the origin.
  static MeshData FlatSquare(float half) {
    return {{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
            {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}},
            {},
            {0, 1, 2, 0, 2, 3}};
  }
  // Pixel at (x, y) of the back buffer, y up.
  glm::u8vec4 Pixel(int x, int y) {
    glm::u8vec4 p;
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return p;
  }
  static void Quad(GlUiBatch& batch, float x, float y, float size, glm::u8vec4 c, unsigned texture = 0) {
    const UiDrawVertex v[4] = {{x, y, 0, 0, c.r, c.g, c.b, c.a},
                               {x + size, y, 1, 0, c.r, c.g, c.b, c.a},
                               {x + size, y + size, 1, 1, c.r, c.g, c.b, c.a},
                               {x, y + size, 0, 1, c.r, c.g, c.b, c.a}};
    const uint32_t i[6] = {0, 1, 2, 0, 2, 3};
    batch.Add(v, 4, i, 6, texture);
  }

  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  int w = 0, h = 0;
};

TEST_F(GlPassesTest, UiBatchDrawsInPixelsWithYUpAndBlends) {
  GlUiBatch batch;
  ASSERT_TRUE(batch.Init());
  batch.Begin(w, h);
  Quad(batch, 10, 10, 50, {255, 0, 0, 255});
  Quad(batch, 100, 300, 50, {0, 0, 255, 255});
  Quad(batch, 200, 10, 50, {255, 255, 255, 128});
  batch.End();
  EXPECT_EQ(batch.drawCalls(), 1) << "untextured runs share one call";
  EXPECT_EQ(Pixel(35, 35), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(Pixel(125, 325), glm::u8vec4(0, 0, 255, 255)) << "y counts up from the bottom";
  EXPECT_EQ(Pixel(80, 35), glm::u8vec4(0, 0, 0, 255)) << "nothing between the quads";
  EXPECT_NEAR(Pixel(225, 35).r, 128, 2) << "half-transparent white over black";
}

TEST_F(GlPassesTest, UiBatchSplitsRunsByTextureAndClampsStrayIndices) {
  GlUiBatch batch;
  ASSERT_TRUE(batch.Init());
  unsigned texture = 0;
  const uint32_t green = 0xFF00FF00u;  // ABGR in memory: opaque green
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &green);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  batch.Begin(w, h);
  Quad(batch, 10, 10, 40, {255, 255, 255, 255}, texture);
  Quad(batch, 60, 10, 40, {255, 0, 0, 255});
  const UiDrawVertex v[3] = {};
  const uint32_t stray[3] = {0, 1, 99};
  batch.Add(v, 3, stray, 3, 0);
  batch.End();
  EXPECT_EQ(batch.drawCalls(), 2);
  EXPECT_EQ(Pixel(30, 30), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(Pixel(80, 30), glm::u8vec4(255, 0, 0, 255));
  glDeleteTextures(1, &texture);
}

TEST_F(GlPassesTest, ScenePassLightsAndShadows) {
  GlScenePass pass;
  ASSERT_TRUE(pass.Init());
  GlMesh ground, block;
  const MeshData quad = FlatSquare(10);
  ground.Upload(quad);
  block.Upload(quad);
  // A floating plate straight above the origin; the light comes from straight above.
  const glm::mat4 plate = glm::scale(glm::translate(glm::mat4(1), {0, 2, 0}), {0.02f, 1, 0.02f});
  const std::vector<SceneDrawItem> items = {{&ground, glm::mat4(1), {1, 1, 1, 1}, 0, true},
                                            {&block, plate, {1, 1, 1, 1}, 0, true}};
  // A camera under the plate's level, looking down at the ground beside it.
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 1.5f, 3), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(w) / h, 0.1f, 100.0f);
  SceneLighting light;
  light.direction = {0, -1, 0};
  light.ambient = {0.2f, 0.2f, 0.2f, 1};
  light.shadowRadius = 12;

  // The plate's shadow drawn from a stand-in mesh far off to the side: the ground under the
  // plate is lit, so the shadow map holds the stand-in, not the plate.
  GlMesh aside;
  MeshData farQuad = quad;
  for (Vector3& p : farQuad.positions) p += Vector3(300, 0, 0);
  aside.Upload(farQuad);
  std::vector<SceneDrawItem> standIn = items;
  standIn[1].shadowMesh = &aside;
  struct Case {
    const char* name;
    const std::vector<SceneDrawItem>* items;
    bool shadows;
    bool shaded;
  };
  for (const Case c : {Case{"shadows on", &items, true, true}, Case{"shadows off", &items, false, false},
                       Case{"a shadow mesh elsewhere", &standIn, true, false}}) {
    SCOPED_TRACE(c.name);
    light.shadows = c.shadows;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(*c.items, view, projection, light, w, h);
    const glm::vec4 origin = projection * view * glm::vec4(0, 0, 0, 1);
    const int ox = int((origin.x / origin.w * 0.5f + 0.5f) * w),
              oy = int((origin.y / origin.w * 0.5f + 0.5f) * h);
    const int underPlate = Pixel(ox, oy).r, beside = Pixel(ox + w / 3, oy).r;
    EXPECT_GT(beside, 230) << "fully lit ground";
    if (c.shaded) {
      EXPECT_LT(underPlate, 80) << "the plate's shadow";
    } else {
      EXPECT_GT(underPlate, 230) << "no shadow of the plate";
    }
  }
}

TEST_F(GlPassesTest, ScenePassDrawsOneCallPerMeshEachInstanceInItsOwnColour) {
  GlScenePass pass;
  ASSERT_TRUE(pass.Init());
  GlMesh tile, other;
  const MeshData quad = FlatSquare(1);
  tile.Upload(quad);
  other.Upload(quad);
  const auto at = [](float x, float z) { return glm::translate(glm::mat4(1), {x, 0, z}); };
  // Tiles of one mesh in three colours, another mesh between them, and a see-through tile.
  const std::vector<SceneDrawItem> items = {{&tile, at(-3, 0), {1, 0, 0, 1}, 0, true},
                                            {&other, at(0, 3), {1, 1, 1, 1}, 0, true},
                                            {&tile, at(0, 0), {0, 1, 0, 1}, 0, true},
                                            {&tile, at(3, 0), {0, 0, 1, 1}, 0, true},
                                            {&tile, at(0, -3), {1, 1, 0, 0.6f}, 0, true}};
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 12, 0.01f), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(w) / h, 0.1f, 100.0f);
  SceneLighting light;
  light.direction = {0, -1, 0};
  light.shadowRadius = 8;
  // The other mesh casting as a tile: one shadow call for both.
  std::vector<SceneDrawItem> standIn = items;
  standIn[1].shadowMesh = &tile;
  struct Case {
    const char* name;
    const std::vector<SceneDrawItem>* items;
    bool shadows;
    int shadowCalls;
  };
  for (const Case c : {Case{"shadows", &items, true, 2}, Case{"no shadows", &items, false, 0},
                       Case{"a shared shadow mesh", &standIn, true, 1}}) {
    SCOPED_TRACE(c.name);
    light.shadows = c.shadows;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(*c.items, view, projection, light, w, h);
    EXPECT_EQ(pass.drawCalls(), 3) << "the opaque tiles, the other mesh, the see-through tile";
    EXPECT_EQ(pass.shadowDrawCalls(), c.shadowCalls) << "one per mesh that casts";
    const auto pixelOf = [&](float x, float z) {
      const glm::vec4 p = projection * view * glm::vec4(x, 0, z, 1);
      return Pixel(int((p.x / p.w * 0.5f + 0.5f) * w), int((p.y / p.w * 0.5f + 0.5f) * h));
    };
    const glm::u8vec4 red = pixelOf(-3, 0), green = pixelOf(0, 0), blue = pixelOf(3, 0), see = pixelOf(0, -3);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g + red.b, 40);
    EXPECT_GT(green.g, 150);
    EXPECT_LT(green.r + green.b, 40);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r + blue.g, 40);
    EXPECT_GT(see.r, 60);
    EXPECT_LT(see.r, 200) << "blended over the black backdrop";
    EXPECT_GT(pixelOf(0, 3).r, 150) << "the other mesh, white";
  }
}

TEST_F(GlPassesTest, ScenePassShadowEdgesRampOverAFewTexelsAlikeByGathersAndTaps) {
  GlScenePass pass, taps;
  ASSERT_TRUE(pass.Init());
  ASSERT_TRUE(taps.Init(GlScenePass::ShadowFilter::Taps));
  GlMesh quad;
  quad.Upload(FlatSquare(1));
  // The ground, and a plate over x < 0 lit from straight above: its shadow's edge runs along
  // x = 0, a little off the texel grid.
  const glm::mat4 ground = glm::scale(glm::mat4(1), {20, 1, 20});
  const glm::mat4 plate = glm::scale(glm::translate(glm::mat4(1), {-5.0137f, 1, 0}), {5, 1, 5});
  const std::vector<SceneDrawItem> items = {{&quad, ground, {1, 1, 1, 1}, 0, false},
                                            {&quad, plate, {1, 1, 1, 1}, 0, true}};
  SceneLighting light;
  light.direction = {0, -1, 0};
  light.ambient = light.groundAmbient = {0, 0, 0, 1};
  light.shadowCenter = {0, 0, 0};
  light.shadowRadius = 8;
  const float texel = 2 * light.shadowRadius / static_cast<float>(GlScenePass::ShadowMapSize(w, h));
  // Looking straight down from under the plate, so the ground near the edge fills the view.
  const glm::mat4 view = glm::lookAt(glm::vec3(0.02f, 0.5f, 0), glm::vec3(0.02f, 0, 0), glm::vec3(0, 0, -1));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(w) / h, 0.01f, 10.0f);
  // Both filters give one picture.
  std::vector<glm::u8vec4> tapped(static_cast<size_t>(w) * h), gathered(tapped.size());
  for (auto [filter, pixels] : {std::pair{&taps, &tapped}, std::pair{&pass, &gathered}}) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    filter->Draw(items, view, projection, light, w, h);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
  }
  int differs = 0;
  for (size_t i = 0; i < tapped.size(); ++i)
    for (int c = 0; c < 3; ++c) differs = std::max(differs, std::abs(tapped[i][c] - gathered[i][c]));
  EXPECT_LE(differs, 1) << "gathers weigh the texels as the taps do";
  // Brightness along a line across the edge, by world x.
  std::vector<std::pair<float, int>> ramp;
  for (int x = 0; x < w; ++x) {
    const glm::vec4 left = projection * view * glm::vec4(-1, 0, 0, 1),
                    right = projection * view * glm::vec4(1, 0, 0, 1);
    const float ndc = (x + 0.5f) / w * 2 - 1;
    const float t =
        (ndc - left.x / left.w) / (right.x / right.w - left.x / left.w);  // linear in x on the ground
    ramp.push_back({-1 + 2 * t, Pixel(x, h / 2).r});
  }
  // The sun alone at 80 %: fully lit is its red, about 204.
  int lit = 0;
  for (const auto& [x, red] : ramp) lit = std::max(lit, red);
  ASSERT_GT(lit, 150);
  ASSERT_LE(ramp.front().second, 3) << "the shadow itself, without ambient light, is black";
  float dark = ramp.front().first, bright = ramp.back().first;  // last shadowed, first fully lit x
  bool brightFound = false;
  for (size_t i = 1; i < ramp.size(); ++i) {
    EXPECT_GE(ramp[i].second + 1, ramp[i - 1].second)
        << "the edge brightens steadily, at x " << ramp[i].first;
    if (ramp[i].second <= 3) dark = ramp[i].first;
    if (ramp[i].second >= lit - 3 && !brightFound) {
      bright = ramp[i].first;
      brightFound = true;
    }
  }
  ASSERT_LT(dark, bright);
  // A 3 x 3 filter of linearly filtered taps blurs over four texels: between two and five of
  // them lie between the shadow and the light, around the edge.
  EXPECT_GT(bright - dark, 2 * texel);
  EXPECT_LT(bright - dark, 5 * texel);
  EXPECT_NEAR((bright + dark) / 2, 0.0f, 1.5f * texel);
}

TEST_F(GlPassesTest, ScenePassSkipsOnlyTheHiddenFacesOfClosedItemsMirroredOrNot) {
  GlScenePass pass;
  ASSERT_TRUE(pass.Init());
  const Mesh box = Mesh::Build(PrimitiveType::Box);
  GlMesh cube;
  cube.Upload({box.vertices, box.normals, box.uv, box.indices});
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(w) / h, 0.1f, 100.0f);
  // The engine's camera space is left-handed; the pass takes OpenGL's, as the scene renderer
  // hands it over (its view flips z).
  const glm::mat4 flip = glm::scale(glm::mat4(1), {1, 1, -1});
  const glm::mat4 outside = flip * glm::translate(glm::mat4(1), {0, 0, 3});  // the eye 3 units before it
  const glm::mat4 inside = flip;
  SceneLighting light;
  light.direction = {0, 0, 1};  // along the camera's view, onto the faces it sees
  light.ambient = light.groundAmbient = {0.3f, 0.3f, 0.3f, 1};
  const glm::mat4 mirrored = glm::scale(glm::mat4(1), {-1, 1, 1});
  struct Case {
    const char* name;
    glm::mat4 view, model;
    bool closed, seen;
  };
  for (const Case& c : {Case{"outside", outside, glm::mat4(1), true, true},
                        Case{"outside, mirrored", outside, mirrored, true, true},
                        Case{"inside a closed item", inside, glm::mat4(1), true, false},
                        Case{"inside, mirrored", inside, mirrored, true, false},
                        Case{"inside an open item", inside, glm::mat4(1), false, true}}) {
    SCOPED_TRACE(c.name);
    for (const bool shadows : {false, true}) {
      light.shadows = shadows;
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      SceneDrawItem item{&cube, c.model, {1, 1, 1, 1}, 0, true};
      item.closed = c.closed;
      pass.Draw({item}, c.view, projection, light, w, h);
      const glm::u8vec4 middle = Pixel(w / 2, h / 2);
      if (c.seen) {
        EXPECT_GT(middle.r, 60) << "the faces towards the eye";
      } else {
        EXPECT_EQ(middle.r, 0) << "only back faces here: none drawn";
      }
    }
  }
}

TEST_F(GlPassesTest, ScenePassShadowMapKeepsTheFacesTowardsTheLight) {
  GlScenePass pass;
  ASSERT_TRUE(pass.Init());
  const Mesh box = Mesh::Build(PrimitiveType::Box);
  GlMesh cube, nothing, plate;
  cube.Upload({box.vertices, box.normals, box.uv, box.indices});
  plate.Upload(FlatSquare(1));
  // A closed cube from y = -1 to 1 that only casts (its lit mesh is empty), and a plate through
  // its middle: lit from above, the plate lies under the cube's top face (shadowed); a map of the
  // faces turned from the light would hold the bottom face, below the plate.
  SceneDrawItem caster{&nothing, glm::scale(glm::mat4(1), {2, 2, 2}), {1, 1, 1, 1}, 0, true};
  caster.shadowMesh = &cube;
  caster.closed = true;
  for (const glm::vec3 scale : {glm::vec3(2, 2, 2), glm::vec3(-2, 2, 2)}) {
    SCOPED_TRACE(scale.x < 0 ? "mirrored" : "as built");
    caster.model = glm::scale(glm::mat4(1), scale);
    const std::vector<SceneDrawItem> items = {{&plate, glm::mat4(1), {1, 1, 1, 1}, 0, false}, caster};
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 4, 0.01f), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(w) / h, 0.1f, 100.0f);
    SceneLighting light;
    light.direction = {0, -1, 0};
    light.ambient = light.groundAmbient = {0.1f, 0.1f, 0.1f, 1};
    light.shadowRadius = 6;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(items, view, projection, light, w, h);
    const glm::u8vec4 middle = Pixel(w / 2, h / 2);
    EXPECT_GT(middle.r, 10) << "the plate is drawn";
    EXPECT_LT(middle.r, 60) << "in the cube's shadow";
  }
}

TEST_F(GlPassesTest, ScenePassTexturedItemsTakeTheirTexturesColour) {
  GlScenePass pass;
  ASSERT_TRUE(pass.Init());
  GlMesh tile;
  MeshData square = FlatSquare(1);
  square.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  tile.Upload(square);
  unsigned texture = 0;
  const uint32_t green = 0xFF00FF00u;  // ABGR in memory: opaque green
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &green);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  const auto at = [](float x) { return glm::translate(glm::mat4(1), {x, 0, 0}); };
  const std::vector<SceneDrawItem> items = {{&tile, at(-2), {1, 1, 1, 1}, texture, true},
                                            {&tile, at(2), {1, 1, 1, 1}, 0, true}};
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 8, 0.01f), glm::vec3(0, 0, 0), glm::vec3(0, 0, -1));
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), float(w) / h, 0.1f, 100.0f);
  SceneLighting light;
  light.direction = {0, -1, 0};
  pass.Draw(items, view, projection, light, w, h);
  const auto pixelOf = [&](float x) {
    const glm::vec4 p = projection * view * glm::vec4(x, 0, 0, 1);
    return Pixel(int((p.x / p.w * 0.5f + 0.5f) * w), int((p.y / p.w * 0.5f + 0.5f) * h));
  };
  const glm::u8vec4 textured = pixelOf(-2), plain = pixelOf(2);
  EXPECT_GT(textured.g, 150);
  EXPECT_LT(textured.r + textured.b, 20) << "the texture's green";
  EXPECT_GT(plain.r, 150);
  EXPECT_GT(plain.b, 150) << "untextured: its colour, white";
  glDeleteTextures(1, &texture);
}

TEST(ScenePassShadowMapTest, SizedToTheScreensLongerSide) {
  struct Case {
    int width, height, size;
  };
  for (const Case c : {Case{540, 960, 1024}, Case{100, 80, 512}, Case{512, 300, 512}, Case{1080, 1920, 2048},
                       Case{4000, 3000, 2048}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(GlScenePass::ShadowMapSize(c.width, c.height), c.size);
  }
}

TEST(SceneRendererDetailTest, RoundPartsStrayUnderHalfAPixelAndSmallOnesAreCoarse) {
  // A circle of r pixels drawn with n segments strays r (1 - cos(pi / n)) pixels from its outline;
  // a profile of rings spaced as the segments strays as much.
  MeshDetail previous = MeshDetail::Low;
  for (const float r : {0.5f, 2.0f, 5.0f, 5.99f, 6.0f, 9.0f, 13.99f, 14.0f, 30.0f, 57.0f}) {
    SCOPED_TRACE(r);
    const MeshDetail detail = GlSceneRenderer::DetailFor(r);
    const Tessellation t = TessellationOf(detail);
    constexpr float kPi = 3.14159265f;
    EXPECT_LT(r * (1.0f - std::cos(kPi / static_cast<float>(t.segments))), 0.5f) << "around";
    EXPECT_LT(r * (1.0f - std::cos(kPi / 4.0f / static_cast<float>(t.rings))), 0.5f) << "along the profile";
    EXPECT_LE(static_cast<int>(detail), static_cast<int>(previous)) << "a larger part is never coarser";
    previous = detail;
  }
  EXPECT_EQ(GlSceneRenderer::DetailFor(2.0f), MeshDetail::Low);
  EXPECT_EQ(GlSceneRenderer::DetailFor(10.0f), MeshDetail::Medium);
  EXPECT_EQ(GlSceneRenderer::DetailFor(200.0f), MeshDetail::Full);
}

}  // namespace
}  // namespace engine
