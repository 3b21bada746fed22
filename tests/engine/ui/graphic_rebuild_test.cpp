/*
 * Checks when canvas graphics rebuild their meshes and what a rebuild produces. The rebuild tests
 * place objects through the fixture and call Step() once to get the first build out of the way.
 * They then change something, call Step() again and compare version counters or vertices with the
 * values from before. Setters mark a graphic as dirty and the pass inside Step() does the work, so
 * a counter read before Step() still shows the old state. The last tests cover sprites that wait
 * for their atlas, and the order in which graphics are drawn.
 */
#include <gtest/gtest.h>

#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/sprite_atlas_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/vertex_helper.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using GraphicRebuildTest = testing::UiTest;

// Four black copies behind the original, each moved by a corner offset.
struct Outline : BaseMeshEffect {
  float distance = 2.0f;
  void ModifyMesh(VertexHelper& vh) override {
    // The stream holds whole triangles without sharing corners, so a quad of four vertices arrives
    // here as six entries.
    std::vector<UIVertex> stream;
    vh.GetUIVertexStream(stream);
    const size_t n = stream.size();
    std::vector<UIVertex> out;
    const float d = distance;
    const Vector2 offsets[4] = {{d, d}, {d, -d}, {-d, d}, {-d, -d}};
    for (const Vector2& o : offsets)
      for (size_t i = 0; i < n; ++i) {
        UIVertex v = stream[i];
        v.position += Vector3(o, 0.0f);
        // Takes the colour away but keeps the vertex's alpha, so a faded graphic gets an equally
        // faded outline.
        v.color = {0, 0, 0, stream[i].color.a};
        out.push_back(v);
      }
    // The original goes in last because later triangles are drawn over earlier ones.
    out.insert(out.end(), stream.begin(), stream.end());
    // The new stream already contains the original triangles, so the old contents must not stay
    // beside them.
    vh.Clear();
    vh.AddUIVertexTriangleStream(out);
  }
};

TEST_F(GraphicRebuildTest, OnlyDirtyGraphicsRebuild) {
  auto* a = Place("a", {0, 0}, {100, 100})->AddComponent<Image>();
  auto* b = Place("b", {0, 200}, {100, 100})->AddComponent<Text>();
  auto* c = Place("c", {0, 400}, {100, 100})->AddComponent<RawImage>();
  Step();
  EXPECT_EQ(ui().rebuiltLastPass(), 3);
  // Baselines are taken after the first build; the checks below look at differences, not absolute
  // counts.
  const uint32_t va = a->meshVersion(), vb = b->meshVersion(), vc = c->meshVersion();
  Step();
  EXPECT_EQ(ui().rebuiltLastPass(), 0);

  b->SetText("12");
  b->SetText("34");  // twice in a frame: still one layout
  // Read after both SetText calls and before Step(), so the one extra layout expected below is
  // done by the pass.
  const int layouts = b->layoutCount();
  Step();
  EXPECT_EQ(ui().rebuiltLastPass(), 1);
  EXPECT_EQ(b->layoutCount(), layouts + 1);
  EXPECT_EQ(b->meshVersion(), vb + 1);
  EXPECT_EQ(a->meshVersion(), va);
  EXPECT_EQ(c->meshVersion(), vc);

  a->SetColor(a->color());  // unchanged values mark nothing
  b->SetText("34");
  a->rectTransform().SetAnchoredPosition({5, 5});  // moving keeps the mesh (it is local)
  Step();
  EXPECT_EQ(ui().rebuiltLastPass(), 0);

  // A new size changes the local rect and so the mesh. With the pivot in the centre, 120 x 100
  // spans -60..60 by -50..50, which puts vertex 2, the upper-right corner, at (60, 50).
  a->rectTransform().SetSizeDelta({120, 100});
  Step();
  EXPECT_EQ(a->meshVersion(), va + 1);
  EXPECT_EQ(a->mesh().vertices[2].position, Vector3(60, 50, 0));
}

TEST_F(GraphicRebuildTest, ParentResizeRebuildsStretchedChildrenOnly) {
  GameObject* parent = Place("parent", {0, 0}, {400, 400});
  auto* stretched = Place("stretched", {0, 0}, {0, 0}, parent)->AddComponent<Image>();
  stretched->rectTransform().SetAnchorMin({0, 0});
  stretched->rectTransform().SetAnchorMax({1, 1});
  auto* fixed = Place("fixed", {0, 0}, {50, 50}, parent)->AddComponent<Image>();
  Step();
  const uint32_t vs = stretched->meshVersion(), vf = fixed->meshVersion();
  // The stretched child's anchors span the whole parent, so its width goes from 400 to 500 with no
  // setter called on it. The fixed child's anchors meet in a point and it stays 50 x 50.
  parent->GetComponent<RectTransform>()->SetSizeDelta({500, 400});
  Step();
  EXPECT_EQ(stretched->meshVersion(), vs + 1);
  EXPECT_EQ(fixed->meshVersion(), vf);
}

TEST_F(GraphicRebuildTest, MaterialIsDirtyOnlyWhenTheTextureChanges) {
  auto texture = std::make_shared<Texture>("sheet", 64, 64);
  auto* image = Place("i", {0, 0}, {10, 10})->AddComponent<Image>();
  image->SetSprite(Sprite::Create(texture, {0, 0, 32, 32}));
  Step();
  const uint32_t material = image->materialVersion(), mesh = image->meshVersion();
  // Another rect of the same texture changes the UVs, which live in the mesh, while the material
  // can stay as it is.
  image->SetSprite(Sprite::Create(texture, {32, 0, 32, 32}));  // same sheet
  Step();
  EXPECT_EQ(image->materialVersion(), material);
  EXPECT_EQ(image->meshVersion(), mesh + 1);
  image->SetSprite(Sprite::Create(std::make_shared<Texture>("other", 8, 8), {0, 0, 8, 8}));
  Step();
  EXPECT_EQ(image->materialVersion(), material + 1);
}

TEST_F(GraphicRebuildTest, MeshEffectsRunOnEveryRebuild) {
  GameObject* g = Place("g", {0, 0}, {10, 10});
  auto* image = g->AddComponent<Image>();
  auto* outline = g->AddComponent<Outline>();
  Step();
  // The effect writes unshared corners: 5 x 6 = 30. Entries 0 to 5 are the copy moved by (2, 2),
  // and the original starts at 4 x 6 = 24.
  ASSERT_EQ(image->mesh().vertices.size(), 30u);  // six triangle corners, five times
  EXPECT_EQ(image->mesh().vertices[0].position, Vector3(-5 + 2, -5 + 2, 0));
  EXPECT_EQ(image->mesh().vertices[0].color, Color32(0, 0, 0, 255));
  EXPECT_EQ(image->mesh().vertices[24].color, Color32(255, 255, 255, 255));
  // Disabling the effect must itself dirty the image, as nothing else changes before the next
  // pass. The plain quad then returns with its four shared vertices.
  outline->SetEnabled(false);
  Step();
  EXPECT_EQ(image->mesh().vertices.size(), 4u);
}

TEST_F(GraphicRebuildTest, DisabledGraphicsWaitUntilEnabled) {
  auto* image = Place("i", {0, 0}, {10, 10})->AddComponent<Image>();
  Step();
  const uint32_t v = image->meshVersion();
  image->gameObject().SetActive(false);
  // The colour is stored while the object is inactive. Its rebuild waits, and reactivation and
  // colour change together cost a single one.
  image->SetColor(Colors::red);
  Step();
  EXPECT_EQ(image->meshVersion(), v);
  image->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(image->meshVersion(), v + 1);
  EXPECT_EQ(image->mesh().vertices[0].color, Color32(255, 0, 0, 255));
}

TEST_F(GraphicRebuildTest, AtlasRegistrationBindsPackedSprites) {
  auto atlas = std::make_shared<SpriteAtlas>("hud", std::make_shared<Texture>("hud", 256, 128));
  auto coin = atlas->Pack("coin", {128, 64, 64, 64});
  EXPECT_EQ(coin->texture(), nullptr);
  EXPECT_EQ(coin->outerUV(), Vector4(0.0f));
  std::vector<std::string> registered;
  SpriteAtlasManager::atlasRegistered().Add([&](SpriteAtlas& a) {
    registered.push_back(a.tag());
    EXPECT_EQ(a.GetSprite("coin")->texture(), a.texture());  // bound before the notification
  });
  SpriteAtlasManager::Register(atlas);
  EXPECT_EQ(registered, std::vector<std::string>{"hud"});
  // Pixel rect over texture size: 128/256 and 64/128 give the lower-left corner, 192/256 and
  // 128/128 the upper-right one.
  EXPECT_EQ(coin->outerUV(), Vector4(0.5f, 0.5f, 0.75f, 1.0f));
  EXPECT_TRUE(atlas->CanBindTo(*coin));
  EXPECT_EQ(SpriteAtlasManager::Find("hud"), atlas.get());
}

TEST_F(GraphicRebuildTest, ImageWaitingForItsAtlasRebuildsWhenItRegisters) {
  auto atlas = std::make_shared<SpriteAtlas>("late", std::make_shared<Texture>("late", 100, 100));
  auto* image = Place("i", {0, 0}, {10, 10})->AddComponent<Image>();
  image->SetSprite(atlas->Pack("star", {50, 50, 50, 50}));
  Step();
  EXPECT_EQ(image->mesh().vertices[0].uv0, Vector4(0.0f));
  // An atlas that does not hold the awaited sprite must leave the image alone, so this pass
  // rebuilds nothing.
  SpriteAtlasManager::Register(std::make_shared<SpriteAtlas>("other", std::make_shared<Texture>("o", 4, 4)));
  Step();
  EXPECT_EQ(ui().rebuiltLastPass(), 0);
  SpriteAtlasManager::Register(atlas);
  Step();
  EXPECT_EQ(image->mesh().vertices[0].uv0, Vector4(0.5f, 0.5f, 0, 0));
  EXPECT_EQ(image->mainTexture(), atlas->texture());
}

TEST_F(GraphicRebuildTest, DrawOrderIsHierarchyOrder) {
  GameObject* a = Place("a", {0, 0}, {10, 10});
  a->AddComponent<Image>();
  Place("a1", {0, 0}, {10, 10}, a)->AddComponent<Image>();
  Place("b", {0, 0}, {10, 10})->AddComponent<Text>();
  // Moves a behind its sibling b, and a1 goes along with its parent. The order is depth first with
  // a parent before its children, hence b, a, a1.
  a->SetSiblingIndex(1);
  std::vector<Graphic*> order;
  canvas->GetGraphicsInDrawOrder(order);
  std::vector<std::string> names;
  for (Graphic* g : order) names.push_back(g->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "a1"}));
}

}  // namespace
}  // namespace engine
