// The widget library's mesh effects drawn for real by the desktop backend: the shine band that
// ShinyEffectForUGUI packs into the vertices, GradientColorImage's band, and UIOutline's black
// copies around a white glyph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/backend/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "tests/backend/sdl/canvas_render_test.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/effects/ui_outline.h"
#include "widgets/widget_shaders.h"

namespace engine {
namespace {

using Orvane::UI::Widgets::GradientColorImage;
using Orvane::UI::Widgets::ShinyEffectForUGUI;
using Orvane::UI::Widgets::UIOutline;

class EffectsRenderTest : public testing::CanvasRenderTest {
 protected:
  void SetUp() override {
    Resources::SetRoot(testing::AssetsDir());
    CanvasRenderTest::SetUp();
  }
};

TEST_F(EffectsRenderTest, ShineBandSitsAtItsLocationAndMovesAcrossOverTime) {
  // A grey 800 x 400 panel: window columns [50, 450), rows [100, 300).
  GameObject* object = Place(100, 200, 800, 400);
  object->AddComponent<Image>()->SetColor({0.4f, 0.4f, 0.4f, 1});
  auto* shine = object->AddComponent<ShinyEffectForUGUI>();
  shine->SetEffectMaterial(std::make_shared<Material>(ShinyEffectForUGUI::shaderName));
  shine->SetRotation(90);  // the band stands upright and travels along x
  shine->SetWidth(0.25f);
  shine->SetSoftness(0.5f);
  // The middle of the brightest columns of a row (the band's solid part can be a plateau).
  auto brightestColumn = [&](int row) {
    int bestSum = -1, first = -1, last = -1;
    for (int x = 50; x < 450; ++x) bestSum = std::max(bestSum, Sum(x, row));
    for (int x = 50; x < 450; ++x)
      if (Sum(x, row) >= bestSum - 3) {
        if (first < 0) first = x;
        last = x;
      }
    return (first + last) / 2;
  };
  // The band's centre travels from half a width before the panel to half a width past it.
  for (float location : {0.25f, 0.5f, 0.75f}) {
    SCOPED_TRACE(location);
    shine->SetLocation(location);
    Draw();
    const float centre = -0.125f + 1.25f * location;
    for (int row : {120, 200, 280}) EXPECT_NEAR(brightestColumn(row), 50 + centre * 400, 6) << row;
    EXPECT_GT(Sum(brightestColumn(200), 200), 3 * 102 + 150) << "clearly brighter than the grey";
    const int far = location < 0.5f ? 440 : 60;
    EXPECT_NEAR(At(far, 200)[0], 102, 3) << "the grey away from the band is untouched";
  }
  // Played, the band moves right frame after frame.
  shine->Play(0.4f);
  std::vector<int> columns;
  for (int i = 0; i < 12; ++i) {
    Draw();  // two frames of 1/60 s each
    if (shine->location() > 0.15f && shine->location() < 0.85f) columns.push_back(brightestColumn(200));
  }
  ASSERT_GE(columns.size(), 3u);
  for (size_t i = 1; i < columns.size(); ++i) EXPECT_GT(columns[i], columns[i - 1]);
}

TEST_F(EffectsRenderTest, GradientBandSitsWhereItsFieldsSay) {
  // A white 800 x 200 bar: window columns [50, 450), rows [100, 200).
  GameObject* object = Place(100, 200, 800, 200);
  auto* bar = object->AddComponent<GradientColorImage>();
  bar->SetMaterial(std::make_shared<Material>(GradientColorImage::kShader));
  bar->backColor = {1, 0, 0, 1};
  bar->foreColor = {0, 0, 1, 1};
  struct Case {
    float position, width, solidify;
  } cases[] = {{0.3f, 0.2f, 1.0f}, {0.75f, 0.4f, 1.0f}, {0.5f, 0.5f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.position << " " << c.width << " " << c.solidify);
    bar->foreColorPosition = c.position;
    bar->foreColorWidth = c.width;
    bar->foreColorSolidifyFactor = c.solidify;
    Draw();
    for (int row : {110, 150, 190}) {
      int first = -1, last = -1;
      for (int x = 50; x < 450; ++x) {
        const uint8_t* p = At(x, row);
        EXPECT_EQ(p[1], 0) << x;  // red, blue or a mix: never the sky behind
        if (p[2] > 128) {
          if (first < 0) first = x;
          last = x;
        }
      }
      // A solid band covers its whole width; a soft one is more than half blue over half of it.
      const float half = c.solidify == 1.0f ? c.width * 0.5f : c.width * 0.25f;
      EXPECT_NEAR(first, 50 + (c.position - half) * 400, 3) << row;
      EXPECT_NEAR(last, 50 + (c.position + half) * 400, 3) << row;
    }
    if (c.solidify == 0.0f) {
      // Linear from the centre to the edge: a quarter-width out is half and half.
      const uint8_t* p = At(50 + int((c.position + c.width * 0.25f) * 400), 150);
      EXPECT_NEAR(p[0], 128, 12);
      EXPECT_NEAR(p[2], 128, 12);
    }
  }
}

TEST_F(EffectsRenderTest, OutlineDrawsDarkPixelsAroundAWhiteGlyph) {
  // A white glyph on a blue card: window columns [120, 420), rows [350, 550).
  Place(240, 700, 600, 400)->AddComponent<Image>()->SetColor({0.2f, 0.4f, 0.9f, 1});
  GameObject* object = Place(240, 700, 600, 400);
  auto* text = object->AddComponent<Text>();
  text->SetFontSize(300);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor({1, 1, 1, 1});
  text->SetText("O");
  Draw();
  constexpr int x0 = 120, x1 = 420, y0 = 350, y1 = 550, w = x1 - x0;
  auto isWhite = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
  auto isDark = [](const uint8_t* p) { return p[0] < 50 && p[1] < 50 && p[2] < 50; };
  std::vector<char> glyph(size_t(w * (y1 - y0)));
  int white = 0, darkBefore = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      glyph[size_t((y - y0) * w + x - x0)] = isWhite(At(x, y));
      white += isWhite(At(x, y));
      darkBefore += isDark(At(x, y));
    }
  ASSERT_GT(white, 500) << "the glyph is drawn";
  ASSERT_EQ(darkBefore, 0);

  auto* outline = object->AddComponent<UIOutline>();
  outline->SetEffectDistance({8, 8});  // 4 window pixels
  Draw();
  int dark = 0, darkFar = 0, stillWhite = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (glyph[size_t((y - y0) * w + x - x0)] && isWhite(At(x, y))) ++stillWhite;
      if (!isDark(At(x, y))) continue;
      ++dark;
      bool near = false;
      for (int dy = -6; dy <= 6 && !near; ++dy)
        for (int dx = -6; dx <= 6 && !near; ++dx) {
          const int gx = x + dx - x0, gy = y + dy - y0;
          near = gx >= 0 && gy >= 0 && gx < w && gy < y1 - y0 && glyph[size_t(gy * w + gx)];
        }
      darkFar += !near;
    }
  EXPECT_GT(dark, white / 4) << "a dark rim around the glyph";
  EXPECT_EQ(darkFar, 0) << "only next to the glyph";
  EXPECT_GT(stillWhite, white * 9 / 10) << "the glyph itself is drawn on top";
}

TEST_F(EffectsRenderTest, ParticlesWithAPictureDrawItUprightTintedByTheMaterial) {
  // A picture red on its left half and blue on its right, under a material tint that halves blue.
  auto picture = std::make_shared<Texture>("Halves", 2, 2);
  picture->Generate([](int x, int) { return x == 0 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255}; });
  auto material = std::make_shared<Material>();
  material->SetTexture(Material::kMainTexture, picture);
  material->SetColor({1, 1, 0.5f, 1});
  // One still particle at reference (540, 960): the window's centre (270, 480).
  auto* system = Place(540, 960, 0, 0)->AddComponent<ParticleSystem>();
  system->startSpeed = MinMaxFloat{0.0f};
  system->startSize = MinMaxFloat{200.0f};
  system->shapeRadius = 0.0f;
  system->startColor = Colors::white;
  system->playOnAwake = false;
  system->material = material;
  system->Emit(1);
  Draw();
  // Every row of the picture shows the same halves: it is not turned.
  for (int dy : {-30, 0, 30}) {
    SCOPED_TRACE(dy);
    const uint8_t* left = At(270 - 30, 480 + dy);
    const uint8_t* right = At(270 + 30, 480 + dy);
    EXPECT_GT(left[0], 230);
    EXPECT_LT(left[2], 30) << "red on the left";
    EXPECT_LT(right[0], 30);
    EXPECT_NEAR(right[2], 128, 8) << "blue on the right, halved by the material's tint";
  }
}

}  // namespace
}  // namespace engine
