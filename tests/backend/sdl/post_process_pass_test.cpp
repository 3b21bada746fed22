// The post-processing passes drawn for real into an offscreen window and read back: a known
// picture is captured, the passes run, and the window's pixels are measured.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/backend/sdl/gl_post_process.h"
#include "engine/core/log.h"
#include "engine/data/resources.h"
#include "engine/scene/post_process_profile.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/source_tree.h"
#include "video_recording/post_processing/sobel_outline.h"

namespace engine {
namespace {

using Orvane::Creative::VideoRecording::SobelOutline;

// Renders a flat test picture, runs the post-processing passes over it and measures the result in
// the window's own pixels. A test adds effect settings to the profile, calls Capture to draw the
// picture, then post.Apply to run the passes, and reads the outcome with Pixel, which looks at
// framebuffer 0. Capture has to come before each Apply, because Apply works on the picture drawn
// since BeginCapture.
class PostProcessPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(post.Init());
    w = backend->pixelWidth();
    h = backend->pixelHeight();
    Resources::SetRoot(testing::AssetsDir());
  }
  void TearDown() override { Resources::ResetRoot(); }

  // Captures a picture of one colour with a square of another in the middle.
  void Capture(glm::vec4 background, glm::vec4 square, int half = 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    post.BeginCapture(w, h);
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (half > 0) {
      glEnable(GL_SCISSOR_TEST);
      // The square is 2 * half on a side around the centre. With half = 100 its last column is w /
      // 2 + 99, so x = w / 2 + 100 is the first column outside it.
      glScissor(w / 2 - half, h / 2 - half, 2 * half, 2 * half);
      glClearColor(square.r, square.g, square.b, square.a);
      glClear(GL_COLOR_BUFFER_BIT);
      // The scissor test is lasting GL state; left on, it would clip the passes and the next
      // Capture's background to the square.
      glDisable(GL_SCISSOR_TEST);
    }
  }
  // Counts y from the bottom, as glReadPixels does, and widens the bytes to int so that callers
  // can subtract and compare without wrapping.
  glm::ivec4 Pixel(int x, int y) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glm::u8vec4 p;
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p);
    return glm::ivec4(p);
  }
  // The weights add up to 1000, so a grey keeps its own level: 153 in all three channels gives
  // 153.
  static int Luma(glm::ivec4 p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

  // Declared before post, so the window is there when post is built and is destroyed after it.
  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  GlPostProcess post;
  PostProcessProfile profile;
  int w = 0, h = 0;
};

TEST_F(PostProcessPassTest, TheOutlineDarkensTheEdgesOfAShape) {
  auto* outline = profile.AddSettings<SobelOutline>();
  outline->enabled.Override(true);
  outline->sobelResolution.Override(1.0f);
  // The background 0.6 reads back as 0.6 * 255 = 153 and the white square as 255, the two levels
  // expected away from the edge.
  Capture({0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}, 100);
  post.Apply(profile);
  EXPECT_EQ(post.passesDrawn(), 1);
  const int edge = Luma(Pixel(w / 2 + 100, h / 2));  // just right of the square
  const int inside = Luma(Pixel(w / 2, h / 2));
  const int outside = Luma(Pixel(20, 20));
  EXPECT_NEAR(inside, 255, 2);
  EXPECT_NEAR(outside, 153, 2);
  EXPECT_LT(edge, outside - 60) << "the edge is drawn dark";
  // A transparent outline colour switches the effect off.
  outline->outlineColor.Override({0, 0, 0, 0});
  // The same picture is captured afresh, so the outline colour is the one thing that differs from
  // the first run.
  Capture({0.6f, 0.6f, 0.6f, 1}, {1, 1, 1, 1}, 100);
  post.Apply(profile);
  EXPECT_EQ(post.passesDrawn(), 0);
  EXPECT_NEAR(Luma(Pixel(w / 2 + 100, h / 2)), 153, 2) << "the edge keeps the picture's own colour";
}

TEST_F(PostProcessPassTest, TheVignetteDarkensTheCornersMoreThanTheCentre) {
  auto* vignette = profile.AddSettings<Vignette>();
  vignette->enabled.Override(true);
  vignette->intensity.Override(0.4f);
  vignette->smoothness.Override(0.6f);
  // With half left at 0 no square is drawn, so the whole picture is white and any darkening comes
  // from the pass.
  Capture({1, 1, 1, 1}, {});
  post.Apply(profile);
  const int centre = Luma(Pixel(w / 2, h / 2));
  const int corner = Luma(Pixel(2, 2));
  const int edgeMiddle = Luma(Pixel(2, h / 2));
  EXPECT_GE(centre, 250);
  EXPECT_LT(corner, edgeMiddle);
  EXPECT_LT(corner, centre / 2);
}

TEST_F(PostProcessPassTest, ColourGradingTable) {
  // Neutral settings give the input times 255: 0.8, 0.2 and 0.4 become 204, 51 and 102. Pure red
  // without saturation becomes 54, which is red's luminance weight 0.2126 times 255, and no
  // contrast leaves 0.5, rounded to 128.
  const struct {
    const char* name;
    float hue, saturation, brightness, contrast;
    glm::vec4 input;
    glm::ivec4 expected;
  } cases[] = {
      {"neutral", 0, 0, 0, 0, {0.8f, 0.2f, 0.4f, 1}, {204, 51, 102, 255}},
      {"saturation -100 is grey", 0, -100, 0, 0, {1, 0, 0, 1}, {54, 54, 54, 255}},
      {"brightness -100 is black", 0, 0, -100, 0, {0.8f, 0.6f, 0.4f, 1}, {0, 0, 0, 255}},
      {"contrast -100 is mid-grey", 0, 0, 0, -100, {0.9f, 0.1f, 0.3f, 1}, {128, 128, 128, 255}},
      {"hue +120 turns red to green", 120, 0, 0, 0, {1, 0, 0, 1}, {0, 255, 0, 255}},
  };
  auto* grading = profile.AddSettings<ColorGrading>();
  grading->enabled.Override(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All four values are overridden in every round, so nothing from the previous case carries
    // over in the shared settings.
    grading->hueShift.Override(c.hue);
    grading->saturation.Override(c.saturation);
    grading->brightness.Override(c.brightness);
    grading->contrast.Override(c.contrast);
    Capture(c.input, {});
    post.Apply(profile);
    const glm::ivec4 p = Pixel(w / 3, h / 3);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.expected[i], 2) << "channel " << i;
  }
}

TEST_F(PostProcessPassTest, AMissingCustomShaderSkipsItsPassAndKeepsThePicture) {
  class Missing : public PostProcessEffectSettings {
   public:
    bool IsCustom() const override { return true; }
    void Render(PostProcessRenderContext& context) const override {
      context.BlitFullscreenTriangle(context.GetPropertySheet("Nowhere/Missing"), 0, false);
    }
  };
  CapturingLogSink log;
  profile.AddSettings<Missing>()->enabled.Override(true);
  // Two frames show that the failed shader is reported once and not again for each frame.
  for (int frame = 0; frame < 2; ++frame) {
    Capture({0.2f, 0.4f, 0.6f, 1}, {});
    post.Apply(profile);
  }
  EXPECT_EQ(post.passesDrawn(), 0);
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  // The picture still reaches the window although no pass drew: green 0.4 * 255 = 102.
  EXPECT_NEAR(Pixel(10, 10).g, 102, 2);
}

}  // namespace
}  // namespace engine
