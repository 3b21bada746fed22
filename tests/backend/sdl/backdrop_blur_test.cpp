// The end card's backdrop drawn by the desktop backend: the picture under it, blurred and tinted.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/backend/frame_driver.h"
#include "engine/backend/sdl/gl_backdrop_blur.h"
#include "engine/core/game_object.h"
#include "engine/scene/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_shader_library.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/world_harness.h"
#include "video_recording/end_card/backdrop_shader.h"

namespace engine {
namespace {

using Orvane::Creative::VideoRecording::kBackdropShader;

// Two canvases share one window: the picture at sorting order 0 and the card at order 100, so the
// backdrop has the picture beneath it. Tests change the material or the group's alpha, call Frame,
// then read pixels with At.
class BackdropBlurTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    Orvane::Creative::VideoRecording::RegisterBackdropShader();
    backend->Attach(harness.world());
    // The picture: black on the left half, white on the right, a sharp edge down the middle.
    GameObject* game = Root("Game", 0);
    Panel("Black", game, {0, 0}, {0.5f, 1})->SetColor(Colors::black);
    Panel("White", game, {0.5f, 0}, {1, 1})->SetColor(Colors::white);
    card = Root("Card", 100);
    group = card->AddComponent<CanvasGroup>();
    backdrop = Panel("Backdrop", card, {0, 0}, {1, 1});
    material = std::make_shared<Material>(kBackdropShader);
    backdrop->SetMaterial(material);
  }
  // The shader library is shared by the whole process, so what SetUp registered would otherwise
  // outlast the test.
  void TearDown() override { UIShaderLibrary::Clear(); }
  GameObject* Root(const char* name, int order) {
    GameObject* root = harness.world().CreateObject(name);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(order);
    return root;
  }
  Image* Panel(const char* name, GameObject* parent, Vector2 min, Vector2 max) {
    GameObject* object = harness.world().CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    // With a zero size delta the panel fills exactly the rectangle between its anchors, so the two
    // halves meet without a gap, at column 270 of the 540.
    rect->SetSizeDelta({0, 0});
    return object->AddComponent<Image>();
  }
  void Frame() {
    FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 2, 0.0});
    driver.Run();
    shot = backend->lastFrame();
  }
  // The image has its first row at the top, so y is flipped to count from the bottom. The pointer
  // leads into shot and must not be kept across a call of Frame.
  const uint8_t* At(int x, int y) { return shot.At(x, shot.height - 1 - y); }

  // Declared before harness and so destroyed after it: the world attached to the backend goes
  // first.
  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
  GameObject* card = nullptr;
  CanvasGroup* group = nullptr;
  Image* backdrop = nullptr;
  std::shared_ptr<Material> material;
  RgbaImage shot;
};

TEST_F(BackdropBlurTest, TheEdgeUnderTheBackdropBecomesAGradientAsWideAsTheRadius) {
  struct Case {
    const char* name;
    float radius;
    int minRamp, maxRamp;  // pixels of the row between dark and light
  };
  const Case cases[] = {
      {"no radius: sharp", 0.0f, 0, 2},
      {"the shipped radius", 10.0f, 8, 30},
      {"a wider radius", 24.0f, 20, 70},
  };
  // Cases must stay in order of growing radius, as each ramp is compared with the one before.
  // Starting at -1 lets the sharp edge pass with a ramp of 0.
  int lastRamp = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tint with zero alpha leaves the colours alone, so only the blur shows.
    material->SetColor("_Color", {0, 0, 0, 0});
    material->SetFloat("_Radius", c.radius);
    Frame();
    ASSERT_EQ(shot.width, 540);
    // Frame drives two frames and the count is still 1, so it covers the last frame only. A radius
    // of 0 counts as well.
    EXPECT_EQ(backend->renderer().ui().backdropsBlurred(), 1);
    const int row = shot.height / 2;
    int ramp = 0, previous = 0;
    for (int x = 0; x < shot.width; ++x) {
      const int v = At(x, row)[0];
      ramp += v > 20 && v < 235;
      EXPECT_GE(v, previous - 2) << "dark to light without ripples, at x " << x;
      previous = v;
    }
    EXPECT_GE(ramp, c.minRamp);
    EXPECT_LE(ramp, c.maxRamp);
    EXPECT_GT(ramp, lastRamp) << "a larger radius blurs more";
    lastRamp = ramp;
    EXPECT_LT(At(40, row)[0], 10) << "far from the edge the picture keeps its colour";
    EXPECT_GT(At(500, row)[0], 245);
  }
}

TEST_F(BackdropBlurTest, TheTintMixesByItsAlphaAndTheCardsFadeShowsThePictureUnderIt) {
  material->SetColor("_Color", {1, 0, 0, 0.5f});
  material->SetFloat("_Radius", 10.0f);
  struct Case {
    const char* name;
    float alpha;
    int blackSide[3], whiteSide[3];
    int blurs;
  };
  // The tint goes halfway to red: black becomes (128, 0, 0) and white (255, 128, 128). At group
  // alpha 0.5 the result lies halfway back to the picture: 128 / 2 = 64 on the black side, and
  // (128 + 255) / 2 = 191 in green and blue on the white side.
  const Case cases[] = {
      {"shown", 1.0f, {128, 0, 0}, {255, 128, 128}, 1},
      {"half faded", 0.5f, {64, 0, 0}, {255, 191, 191}, 1},
      {"hidden: nothing drawn, nothing blurred", 0.0f, {0, 0, 0}, {255, 255, 255}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    group->SetAlpha(c.alpha);
    Frame();
    EXPECT_EQ(backend->renderer().ui().backdropsBlurred(), c.blurs);
    // Both columns lie 210 pixels from the edge at 270, beyond the reach of the blur, so only tint
    // and fade count.
    const uint8_t* black = At(60, 300);
    const uint8_t* white = At(480, 300);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(black[i], c.blackSide[i], 4) << "channel " << i;
      EXPECT_NEAR(white[i], c.whiteSide[i], 4) << "channel " << i;
    }
  }
}

TEST(BackdropBlurPlanTest, TheBlurShrinksThePictureSoItNeverTakesMoreThanItsTapsAndKeepsItsBrightness) {
  struct Case {
    int height;
    float radius;
    int shrink, taps;
  };
  // The rows fit a radius scaled by height / 960, a shrink of that over 4 rounded up, at most 8,
  // and taps of the scaled radius over the shrink rounded up, at most 4. At 480 high, radius 10 is
  // 5 pixels: 5 / 4 gives shrink 2, and 5 / 2 gives 3 taps. Negative and NaN radii count as no
  // blur.
  const Case cases[] = {
      {960, 0.0f, 1, 0},  {960, -3.0f, 1, 0}, {960, NAN, 1, 0},    {960, 2.0f, 1, 2},  {960, 4.0f, 1, 4},
      {960, 10.0f, 3, 4}, {480, 10.0f, 2, 3}, {1920, 10.0f, 5, 4}, {960, 64.0f, 8, 4}, {960, 1e9f, 8, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.height << " high, radius " << c.radius);
    const GlBackdropBlur::Plan plan = GlBackdropBlur::PlanFor(c.height, c.radius);
    EXPECT_EQ(plan.shrink, c.shrink);
    EXPECT_EQ(plan.taps, c.taps);
    EXPECT_EQ(plan.fetchCount, (c.taps + 1) / 2) << "two taps a fetch";
    float total = plan.centre;
    for (int i = 0; i < plan.fetchCount; ++i) {
      const GlBackdropBlur::Fetch& f = plan.fetches[i];
      // A fetch is used on both sides of the centre, so its weight counts twice. Without taps the
      // loop is skipped and the centre alone must weigh 1.
      total += 2.0f * f.weight;
      // Fetch i stands for taps 2i + 1 and 2i + 2, read as one sample at a point between them. The
      // small slack lets the offset sit on the first tap itself, while it must stay short of the
      // second.
      EXPECT_GT(f.offset, 2.0f * i + 1.0f - 1e-5f) << "between its two taps, fetch " << i;
      EXPECT_LT(f.offset, 2.0f * i + 2.0f);
      if (i > 0) {
        EXPECT_LT(f.weight, plan.fetches[i - 1].weight) << "weights fall off from the centre";
      }
    }
    EXPECT_NEAR(total, 1.0f, 1e-5f) << "a blur keeps the picture's brightness";
  }
}

}  // namespace
}  // namespace engine
