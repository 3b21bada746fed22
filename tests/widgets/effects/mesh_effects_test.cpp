// The mesh effects' vertex work: the outline's four black copies in order behind the graphic,
// the shine's packing (integers first, then exact floats) and its band coordinate, and the
// gradient image's private material.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/scene/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/vertex_helper.h"
#include "tests/support/world_test.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/effects/ui_outline.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;
using engine::UIVertex;

// Every test starts with a bare 200 by 100 object under a canvas and adds its own graphic and
// effect. It then calls Rebuild to have the effects applied and reads the mesh that results,
// through Stream where draw order matters.
class MeshEffectsTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    object = world().CreateObject("Graphic", canvas);
    auto* rect = object->AddComponent<engine::RectTransform>();
    // The sides differ on purpose to the checks below: the place across is (x + 100) / 200 and the
    // place up is (y + 50) / 100, so a mix-up of the axes shows in the numbers. Changing this size
    // means changing those formulas.
    rect->SetSizeDelta({200, 100});  // centred pivot: x in [-100, 100], y in [-50, 50]
  }
  // Marks the graphic dirty first, so each call builds anew even when nothing has changed. The
  // result refers to the graphic's own mesh and follows its next rebuild; a test that wants to
  // compare before and after has to copy it, as Stream does.
  const engine::UIMesh& Rebuild(engine::Graphic& g) {
    g.SetVerticesDirty();
    g.Rebuild(scratch);
    return g.mesh();
  }
  // Expands the indices into one vertex per triangle corner, in drawing order. A plain image, a
  // quad of two triangles, becomes 6 entries, and the comparison does not depend on how an effect
  // shares its vertices.
  static std::vector<UIVertex> Stream(const engine::UIMesh& mesh) {
    std::vector<UIVertex> out;
    for (uint32_t i : mesh.indices) out.push_back(mesh.vertices[i]);
    return out;
  }

  GameObject* object = nullptr;
  engine::VertexHelper scratch;
};

// Compares the outlined mesh with one taken from the same image before the effect was added, so no
// absolute position or uv is written down here.
TEST_F(MeshEffectsTest, OutlineDrawsFourBlackCopiesBeforeTheUnchangedGraphic) {
  auto* image = object->AddComponent<engine::Image>();
  // Half alpha keeps the two cases apart: a copied alpha can't be mistaken for the opaque 255.
  image->SetColor({1.0f, 0.5f, 0.25f, 0.5f});
  const std::vector<UIVertex> plain = Stream(Rebuild(*image));
  ASSERT_EQ(plain.size(), 6u);

  // Added only after the plain stream has been copied; from here on a rebuild of the image
  // includes the outline.
  auto* outline = object->AddComponent<UIOutline>();
  outline->SetEffectDistance({3, -2});
  // The alpha expected of the black copies. The first case reads it from the plain vertex, so the
  // test does not depend on how 0.5 is rounded to a byte.
  struct Case {
    bool useGraphicAlpha;
    uint8_t alpha;
  } cases[] = {{true, plain[0].color.a}, {false, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.useGraphicAlpha);
    outline->SetUseGraphicAlpha(c.useGraphicAlpha);
    const std::vector<UIVertex> out = Stream(Rebuild(*image));
    // Four copies and the graphic itself, 6 corners each: 5 * 6 = 30.
    ASSERT_EQ(out.size(), 30u);
    // With a distance of (3, -2) the signs run (+x, +y), (+x, -y), (-x, +y), (-x, -y). The order
    // is part of what is checked, since copy number c is looked up at a fixed place in the stream.
    const engine::Vector2 offsets[4] = {{3, -2}, {3, 2}, {-3, -2}, {-3, 2}};
    for (int copy = 0; copy < 4; ++copy)
      for (int i = 0; i < 6; ++i) {
        // Copies lie one after another, so corner 1 of copy 2 is entry 2 * 6 + 1 = 13.
        const UIVertex& v = out[size_t(copy * 6 + i)];
        EXPECT_FLOAT_EQ(v.position.x, plain[size_t(i)].position.x + offsets[copy].x) << copy << "/" << i;
        EXPECT_FLOAT_EQ(v.position.y, plain[size_t(i)].position.y + offsets[copy].y) << copy << "/" << i;
        EXPECT_EQ(v.color, engine::Color32(0, 0, 0, c.alpha));
        // The uv stays that of the graphic, so a copy samples the same part of the sprite and
        // keeps its shape.
        EXPECT_EQ(v.uv0, plain[size_t(i)].uv0);
      }
    // Entries 24 to 29. Later triangles are painted over earlier ones, so the graphic must close
    // the stream or its own outline would cover it.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(out[size_t(24 + i)], plain[size_t(i)]) << "the graphic itself is last";
  }
}

TEST_F(MeshEffectsTest, OutlineDistanceIsClampedAndOnlyARealChangeRebuilds) {
  auto* image = object->AddComponent<engine::Image>();
  auto* outline = object->AddComponent<UIOutline>();
  // Clears the dirty mark left by adding the components, so what follows is caused by the setter.
  Rebuild(*image);
  outline->SetEffectDistance({1000, -7000});
  // Each axis is held to [-600, 600] on its own and keeps its sign: 1000 becomes 600 and -7000
  // becomes -600.
  EXPECT_EQ(outline->effectDistance(), engine::Vector2(600, -600));
  // Calls the graphic directly. The fixture's Rebuild would set the dirty mark itself, and the
  // test needs to see the mark cleared and then left alone.
  image->Rebuild(scratch);
  EXPECT_FALSE(image->verticesDirty());
  outline->SetEffectDistance({600, -600.000001f});
  EXPECT_FALSE(image->verticesDirty()) << "a change below the threshold marks nothing";
  outline->SetEffectDistance({599, -600});
  EXPECT_TRUE(image->verticesDirty());
}

// Each value in [0, 1] is scaled by the largest number its field holds and rounded down. A band
// has four 6-bit fields, a location two 12-bit ones; both fill 24 bits, which is as many as a
// float's significand keeps exactly.
TEST_F(MeshEffectsTest, ShinePackingIsExactIntegersThenFloats) {
  // The rows work out as 0.25 * 63 = 15.75, stored as 15; 0.5 * 63 = 31.5, stored as 31; 0.999 *
  // 63 = 62.9, stored as 62. A softness of 0.01 gives 0.63 and is stored as 0.
  struct Case {
    float brightness, width, softness, n;
    uint32_t expected;
  } bands[] = {
      {0, 0, 0, 0, 0},
      {1, 1, 1, 1, 63u << 18 | 63u << 12 | 63u << 6 | 63u},  // 16 777 215, the largest
      {1, 0.25f, 1, 0.5f, 63u << 18 | 15u << 12 | 63u << 6 | 31u},
      {0.5f, 0.5f, 0.01f, 0.999f, 31u << 18 | 31u << 12 | 0u << 6 | 62u},
  };
  for (const Case& c : bands) {
    const uint32_t packed = ShinyEffectForUGUI::PackBand(c.brightness, c.width, c.softness, c.n);
    EXPECT_EQ(packed, c.expected);
    // The packed number travels in a float vertex channel, so it has to survive the trip there and
    // back without losing its lowest bits.
    EXPECT_EQ(static_cast<uint32_t>(static_cast<float>(packed)), packed) << "exact as a float";
  }
  // The first argument takes the high 12 bits. 0.5 * 4095 = 2047.5 is stored as 2047, and 0.25 *
  // 4095 = 1023.75 as 1023.
  EXPECT_EQ(ShinyEffectForUGUI::PackLocation(1, 1), 4095u << 12 | 4095u);
  EXPECT_EQ(ShinyEffectForUGUI::PackLocation(0.5f, 0.25f), 2047u << 12 | 1023u);
  EXPECT_EQ(static_cast<uint32_t>(static_cast<float>(ShinyEffectForUGUI::PackLocation(1, 1))), 16777215u);
}

// Unpacks the uv1 channel of a rebuilt image. Only location and width are set; the other fields
// are expected at the effect's defaults, which pack as full fields.
TEST_F(MeshEffectsTest, ShineVerticesCarryTheirPlaceAcrossTheBand) {
  auto* image = object->AddComponent<engine::Image>();
  auto* shine = object->AddComponent<ShinyEffectForUGUI>();
  shine->SetLocation(0.5f);
  shine->SetWidth(0.25f);
  // Rotation 90: the place runs along x (left edge 0, right edge 1); rotation 0: along y.
  struct Case {
    float rotation;
    bool alongX;
  } cases[] = {{90, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotation);
    shine->SetRotation(c.rotation);
    for (const UIVertex& v : Rebuild(*image).vertices) {
      const float expected = c.alongX ? (v.position.x + 100) / 200 : (v.position.y + 50) / 100;
      // The channel holds a whole number, so the cast loses nothing and the fields can be masked
      // out as bits.
      const uint32_t band = static_cast<uint32_t>(v.uv1.x);
      // The lowest 6 bits are the only part that differs between vertices: 0 at the start of the
      // band's travel, 63 at its end.
      EXPECT_EQ(band & 63u, uint32_t(std::floor(expected * 63))) << v.position.x << ", " << v.position.y;
      // Shifting the place out leaves the three shared fields, each 6 bits lower than in the
      // packed number; the width of 0.25 shows as 15.
      EXPECT_EQ(band >> 6, (63u << 12 | 15u << 6 | 63u)) << "brightness, width and softness";
      // The location of 0.5 sits in the low 12 bits, below a full field of 1.
      EXPECT_EQ(static_cast<uint32_t>(v.uv1.y), ShinyEffectForUGUI::PackLocation(1, 0.5f));
      EXPECT_EQ(v.uv1.z, 0.0f);
      EXPECT_EQ(v.uv1.w, 0.0f);
    }
  }
  // A diagonal band (135 degrees): the place grows towards the lower right corner.
  shine->SetRotation(135);
  // The matrix is taken directly, since 6 bits in a vertex would be too coarse for these
  // tolerances. Its second row turns a position in the rectangle into the place along the band.
  const auto m = ShinyEffectForUGUI::BandMatrix(-100, -50, 200, 100, 135);
  const auto place = [&](float x, float y) { return m.m10 * x + m.m11 * y + m.m12; };
  EXPECT_NEAR(place(0, 0), 0.5f, 1e-5f) << "the centre is the middle of the band's travel";
  EXPECT_GT(place(100, -50), place(-100, 50));
  // For an affine row, the places of two opposite points add up to twice the constant m12, so this
  // holds exactly when the centre maps to 0.5.
  EXPECT_NEAR(place(100, 50) + place(-100, -50), 1.0f, 1e-5f) << "symmetric about the centre";
}

// Each row pairs a setter with the getter that shows its effect, through member pointers. Most
// ranges are [0, 1]; softness stops at 0.01 instead of 0, rotation is stored as given, and
// SetAlpha writes the brightness.
TEST_F(MeshEffectsTest, ShineSettersClampAndAnEmptyRectangleIsNotPacked) {
  auto* image = object->AddComponent<engine::Image>();
  auto* shine = object->AddComponent<ShinyEffectForUGUI>();
  struct Case {
    void (ShinyEffectForUGUI::*set)(float);
    float (ShinyEffectForUGUI::*get)() const;
    float in, stored;
  } cases[] = {
      {&ShinyEffectForUGUI::SetLocation, &ShinyEffectForUGUI::location, 1.5f, 1.0f},
      {&ShinyEffectForUGUI::SetLocation, &ShinyEffectForUGUI::location, -2.0f, 0.0f},
      {&ShinyEffectForUGUI::SetSoftness, &ShinyEffectForUGUI::softness, 0.0f, 0.01f},
      {&ShinyEffectForUGUI::SetWidth, &ShinyEffectForUGUI::width, 3.0f, 1.0f},
      {&ShinyEffectForUGUI::SetBrightness, &ShinyEffectForUGUI::brightness, -1.0f, 0.0f},
      {&ShinyEffectForUGUI::SetAlpha, &ShinyEffectForUGUI::brightness, 0.3f, 0.3f},
      {&ShinyEffectForUGUI::SetHighlight, &ShinyEffectForUGUI::highlight, 7.0f, 1.0f},
      {&ShinyEffectForUGUI::SetRotation, &ShinyEffectForUGUI::rotation, 400.0f, 400.0f},
  };
  for (const Case& c : cases) {
    (shine->*c.set)(c.in);
    EXPECT_EQ((shine->*c.get)(), c.stored) << c.in;
  }
  // Without a width there is no place across the band to work out, as it would mean dividing by 0.
  // The vertices must keep a zero uv1.
  object->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 100});
  for (const UIVertex& v : Rebuild(*image).vertices)
    EXPECT_EQ(v.uv1, engine::Vector4(0.0f)) << "nothing packed";
}

// The material half follows the effect's enabled state; the Play half counts how often the
// location changes from frame to frame.
TEST_F(MeshEffectsTest, ShineDrawsWithItsMaterialWhileShownAndPlaySweepsTheLocation) {
  auto* image = object->AddComponent<engine::Image>();
  auto* shine = object->AddComponent<ShinyEffectForUGUI>();
  auto material = std::make_shared<engine::Material>(ShinyEffectForUGUI::shaderName);
  shine->SetEffectMaterial(material);
  EXPECT_EQ(image->material(), material);
  shine->SetEnabled(false);
  // Disabling takes the effect's material off the image, which had none of its own here.
  EXPECT_EQ(image->material(), nullptr);
  shine->SetEnabled(true);
  EXPECT_EQ(image->material(), material);

  shine->Play(2.0f);
  EXPECT_EQ(shine->location(), 0.0f);
  float last = 0.0f;
  int steps = 0;
  // 40 frames are 5 seconds, well past the 2 second sweep, so a restart or a jump back to 0
  // afterwards would fail the check for one-way movement.
  for (int frame = 0; frame < 40; ++frame) {
    // 0.125 s is exact in binary, and 0.125 / 2 moves the location by exactly 0.0625 a frame,
    // which lets the end value be compared with ==.
    Step(0.125);
    if (shine->location() != last) {
      EXPECT_GT(shine->location(), last) << "moves one way";
      last = shine->location();
      ++steps;
    }
  }
  // The 16th step would reach 1, where the sweep ends without writing; the 15 before it end at 15
  // / 16 = 0.9375.
  EXPECT_EQ(steps, 15) << "one step a frame for two seconds";
  EXPECT_EQ(last, 0.9375f) << "the last value written is just below 1";
}

// Goes through the material's life: none at first, then a copy made from the one assigned, then a
// second update that refreshes that same copy.
TEST_F(MeshEffectsTest, GradientImageWritesItsBandIntoItsOwnMaterialCopy) {
  auto* image = object->AddComponent<GradientColorImage>();
  image->UpdateGradientMaterial();
  EXPECT_EQ(image->RenderMaterial(), nullptr) << "no material: nothing to copy";
  EXPECT_EQ(image->material(), nullptr);

  auto shared = std::make_shared<engine::Material>(GradientColorImage::kShader);
  // These two stand in for mask state. The gradient never sets them, so the copy can only have
  // them from the assigned material.
  shared->SetFloat("_Stencil", 3);
  shared->SetFloat("_StencilComp", 8);
  image->SetMaterial(shared);
  image->foreColorPosition = 0.2f;
  image->foreColorWidth = 0.3f;
  image->foreColorSolidifyFactor = 0.5f;
  image->backColor = {1, 0, 0, 1};
  image->UpdateGradientMaterial();
  const auto copy = image->RenderMaterial();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared);
  EXPECT_EQ(image->material(), copy) << "the image draws with its copy";
  // Position, width and solidify factor share one vector in that order, with the last component
  // left at 0.
  EXPECT_EQ(copy->GetVector(GradientColorImage::kForeColorProperties),
            engine::Vector4(0.2f, 0.3f, 0.5f, 0.0f));
  EXPECT_EQ(copy->GetColor(GradientColorImage::kBackColor), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(copy->GetColor(GradientColorImage::kForeColor), image->foreColor);
  EXPECT_FALSE(shared->HasProperty(GradientColorImage::kForeColorProperties))
      << "the shared one is untouched";

  shared->SetFloat("_Stencil", 5);  // a mask changed the image's own material
  // Sets the copy to a third value, so the 5 found below must have been written by the update.
  copy->SetFloat("_Stencil", 0);
  // By now material() returns the copy, so the update can't take its source from there; it has to
  // go back to the material that was assigned.
  image->UpdateGradientMaterial();
  EXPECT_EQ(copy->GetFloat("_Stencil"), 5.0f);
  EXPECT_EQ(copy->GetFloat("_StencilComp"), 8.0f);

  // Each vertex knows its place across the rectangle.
  for (const UIVertex& v : Rebuild(*image).vertices) {
    // The gradient needs the place within the rectangle and not the sprite's uv, so it goes into
    // the second uv channel: (0, 0) at the lower left corner, (1, 1) at the upper right.
    EXPECT_FLOAT_EQ(v.uv1.x, (v.position.x + 100) / 200);
    EXPECT_FLOAT_EQ(v.uv1.y, (v.position.y + 50) / 100);
  }
}

}  // namespace
