// The UI model drawn by the desktop backend in an offscreen window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/backend/frame_driver.h"
#include "engine/backend/sdl/ttf_font.h"
#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/scene/camera.h"
#include "engine/scene/debug_lines.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"

namespace engine {
namespace {

// Draws canvases, scene labels and debug texts through the desktop backend and checks them by
// counting or comparing pixels. SetUp attaches the backend to the world and makes a canvas; Add
// places graphics on it in reference pixels, at twice the window's scale. Frame runs the driver
// and stores the backend's image in shot, which At then reads with y up, so a test must call Frame
// before At. Labels outside the canvas are placed by a camera that each test creates itself.
class UiPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    Resources::SetRoot(testing::AssetsDir());
    backend->Attach(harness.world());
    canvasObject = harness.world().CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = canvasObject->AddComponent<Canvas>();
  }
  // A child of the canvas anchored at its lower-left corner, in reference pixels.
  template <class T>
  T* Add(const char* name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
    GameObject* object = harness.world().CreateObject(name, parent ? parent : canvasObject);
    auto* rect = object->AddComponent<RectTransform>();
    // With both anchors and the pivot at zero, the position is the distance between the two
    // lower-left corners and the size delta is the plain size.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object->AddComponent<T>();
  }
  const RgbaImage& Frame() {
    FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 2, 0.0});
    driver.Run();
    return LastFrame();
  }
  // Keeps the image in the fixture, so pointers from At hold until the next frame is stored.
  const RgbaImage& LastFrame() { return shot = backend->lastFrame(); }
  // Pixel at screen point (x, y) with y up.
  const uint8_t* At(int x, int y) { return shot.At(x, shot.height - 1 - y); }

  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  RgbaImage shot;
};

TEST_F(UiPassTest, ImagesDrawScaledFromTheReferenceResolutionWithGroupAlpha) {
  // The 1080 x 1920 reference fits the 540 x 960 window at half size.
  Add<Image>("Red", {100, 100}, {200, 200})->SetColor({1, 0, 0, 1});
  // Covers reference x 600 to 800 and y 100 to 300, which is 300 to 400 and 50 to 150 in the
  // window; the check at (350, 100) is its centre.
  auto* hidden = Add<Image>("Hidden", {600, 100}, {200, 200});
  hidden->SetColor({0, 0, 1, 1});
  hidden->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
  // A clear tint over the whole screen (shown by fading its colour in) blends nothing: not drawn.
  Add<Image>("Clear", {0, 0}, {1080, 1920})->SetColor({0, 0, 1, 0});
  Frame();
  ASSERT_EQ(shot.width, 540);
  // The red square covers 50 to 150 on both window axes, so this is its middle.
  const uint8_t* red = At(100, 100);  // reference (200, 200)
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[1], 0);
  EXPECT_EQ(red[2], 0);
  EXPECT_GT(At(350, 100)[0], 100) << "a group at alpha 0 draws nothing (the blue would have red 0)";
  EXPECT_EQ(backend->renderer().ui().graphicsDrawn(), 1) << "neither the hidden group nor the clear image";
}

TEST_F(UiPassTest, ACoverageTextureDrawsAsTheSameWhiteWithAlphaAtEverySize) {
  // One alpha pattern twice: kept as coverage (uploaded as one channel) and as RGBA pixels.
  constexpr int n = 64;
  std::vector<uint8_t> alpha(n * n);
  // Neighbouring texels differ by 37 and each row is shifted by 11 more, modulo 256: texel 1 is 37
  // and texel 64, the first of row 1, is 2379 % 256 = 75. Such uneven alpha makes a difference in
  // filtering show.
  for (int i = 0; i < n * n; ++i) alpha[i] = static_cast<uint8_t>((i * 37 + (i / n) * 11) % 256);
  auto coverage = std::make_shared<Texture>("coverage", n, n);
  ASSERT_TRUE(coverage->SetCoverage(alpha));
  auto rgba = std::make_shared<Texture>("rgba", n, n);
  std::vector<Color32> pixels;
  for (uint8_t a : alpha) pixels.emplace_back(255, 255, 255, a);
  ASSERT_TRUE(rgba->SetPixels(pixels));
  // Side by side, tinted, at full size and minified (the mipmap levels), over a dark ground.
  Add<Image>("Ground", {0, 0}, {1080, 1920})->SetColor({0.1f, 0.1f, 0.2f, 1});
  // At half scale these are 128, 48 and 20 window pixels for 64 texels, so one picture is enlarged
  // and two are reduced.
  const int sizes[] = {256, 96, 40};
  for (int i = 0; i < 3; ++i) {
    for (int side = 0; side < 2; ++side) {
      // The columns start at reference x 40 and 560, which is 20 and 280 in the window, and the
      // rows are 500 apart so the sizes do not overlap.
      auto* image = Add<Image>("Picture", {40.0f + side * 520.0f, 100.0f + i * 500.0f},
                               {static_cast<float>(sizes[i]), static_cast<float>(sizes[i])});
      image->SetSprite(Sprite::Create(side ? rgba : coverage, Rect{0, 0, n, n}));
      image->SetColor({1.0f, 0.5f, 0.25f, 1});
    }
  }
  Frame();
  int compared = 0, differing = 0, lit = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < 260; ++x) {
      // The two strips are 260 pixels wide and start at 20 and 280, so they meet without
      // overlapping and end at the window's edge, 540.
      const uint8_t* a = At(20 + x, y);
      const uint8_t* b = At(280 + x, y);
      ++compared;
      // All four channels must match exactly, with no tolerance.
      differing += !std::equal(a, a + 4, b);
      // Counts pixels well above the ground's red of about 25, so two empty strips cannot pass as
      // equal.
      lit += a[0] > 100;
    }
  }
  EXPECT_EQ(differing, 0) << "of " << compared << " pixels";
  EXPECT_GT(lit, 1000) << "the pictures were drawn";
}

TEST_F(UiPassTest, TextDrawsWithTheShippedFont) {
  // The cast gives null if the default font is of another type.
  auto* font = dynamic_cast<const TtfFont*>(&*Font::Default());
  ASSERT_NE(font, nullptr) << "the backend installs DejaVu Sans";
  EXPECT_GT(font->glyphCount(), 180u);
  GlyphInfo space;
  // A space has nothing to draw but must still move the pen on.
  ASSERT_TRUE(font->GetGlyph(U' ', 40, space));
  EXPECT_GT(space.advance, 0.0f);

  // Reference y 800 to 1000 is 400 to 500 in the window, so row 450 runs through the middle of the
  // letters.
  auto* text = Add<Text>("Caption", {0, 800}, {1080, 200});
  text->SetFontSize(120);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor({0, 0, 0, 1});
  text->SetText("RED LIGHT");
  Frame();
  // Dark pixels along the caption's middle row, none far above it.
  int dark = 0, darkAbove = 0;
  for (int x = 0; x < shot.width; ++x) {
    dark += At(x, 450)[0] < 60;
    darkAbove += At(x, 700)[0] < 60;
  }
  EXPECT_GT(dark, 20);
  EXPECT_EQ(darkAbove, 0);
}

TEST_F(UiPassTest, LabelsOutsideCanvasesFaceTheCameraOverTheirPlaceInTheScene) {
  GameObject* eye = harness.world().CreateObject("Camera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  // The camera sits at z -10 and looks towards positive z, so z 0 is ten units in front of it and
  // z -20 ten units behind.
  struct Case {
    const char* name;
    Vector3 at;
    bool drawn;
  } cases[] = {{"in front, left of centre", {-2, 0, 0}, true}, {"behind the camera", {-2, 0, -20}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* label = harness.world().CreateObject("Number");
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(120);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({0, 0, 0, 1});
    text->SetText("88");
    text->rectTransform().SetSizeDelta({400, 200});
    // Without a canvas above it, the label's 3D position is a place in the scene.
    text->rectTransform().SetAnchoredPosition3D(c.at);
    Frame();
    const Vector3 centre = Camera::main()->WorldToScreenPoint(c.at);
    int dark = 0, darkRight = 0;
    // Scans the left and right halves of one row together; x -2 lies left of the camera's centre,
    // so the right half must stay free of dark pixels.
    for (int x = 0; x < shot.width / 2; ++x) {
      dark += At(x, int(centre.y))[0] < 60;
      darkRight += At(shot.width / 2 + x, int(centre.y))[0] < 60;
    }
    EXPECT_EQ(dark > 10, c.drawn) << dark << " dark pixels across the label's row";
    EXPECT_EQ(darkRight, 0) << "only where the label is";
    // Removes the label at once, or the first case's text would still be drawn in the second
    // case's frame.
    DestroyImmediate(label);
  }
}

TEST_F(UiPassTest, ALabelsHookPlacesAndHidesTheSceneLabelsBeforeTheyAreDrawn) {
  GameObject* eye = harness.world().CreateObject("Camera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  GameObject* label = harness.world().CreateObject("Number");
  auto* text = label->AddComponent<Text>();
  text->SetFontSize(120);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetColor({0, 0, 0, 1});
  text->SetText("88");
  text->rectTransform().SetSizeDelta({400, 200});
  text->rectTransform().SetAnchoredPosition3D({-2, 0, 0});
  struct Case {
    const char* name;
    bool hide;
    float rightBy;  // screen pixels the hook moves it
  } cases[] = {{"moved to the right half", false, 0.5f}, {"left out", true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneLabel> seen;
    // The lambda captures this round's locals by reference; the next round installs a new hook
    // before drawing again.
    backend->renderer().ui().SetSceneLabelsHook([&](std::vector<SceneLabel>& labels, int width, int) {
      // Copied before the changes, so the checks below see the labels as the scene placed them.
      seen = labels;
      for (SceneLabel& l : labels) {
        // Half of a 540-pixel window is 270 pixels, which carries the label from the left half
        // into the right.
        l.centre.x += c.rightBy * static_cast<float>(width);
        l.hidden = c.hide;
      }
    });
    Frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].graphic, text);
    // The camera is at z -10 and the label at z 0, so the depth should be about 10.
    EXPECT_GT(seen[0].depth, 9.0f) << "ten units in front of the camera";
    EXPECT_GT(seen[0].screenRect().width, 10.0f) << "the label's size on the screen";
    // The hook changes x alone, so the row worked out from the scene position still crosses the
    // moved label.
    const int row = int(Camera::main()->WorldToScreenPoint({-2, 0, 0}).y);
    int darkLeft = 0, darkRight = 0;
    for (int x = 0; x < shot.width / 2; ++x) {
      darkLeft += At(x, row)[0] < 60;
      darkRight += At(shot.width / 2 + x, row)[0] < 60;
    }
    EXPECT_EQ(darkLeft, 0) << "not where the scene put it";
    EXPECT_EQ(darkRight > 10, !c.hide);
  }
  // The last hook refers to locals that have gone out of scope, so it must be taken out before
  // anything else is drawn.
  backend->renderer().ui().SetSceneLabelsHook(nullptr);
}

// Draws a gizmo text every frame, as debug code does.
struct GizmoLabel : Behaviour {
  Vector3 at;
  // Not owned: the text must outlive the component, as the string literals used here do.
  const char* text = "";

 protected:
  void Update() override { DebugDraw::GizmoText(at, text, Color{1, 0, 1, 1}, 40); }
};

TEST_F(UiPassTest, GizmoTextsDrawJustAboveTheirPointWhileTheDebugLinesShow) {
  GameObject* eye = harness.world().CreateObject("Camera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  const Vector3 at{-1.5f, -1, 0};
  auto* label = harness.world().CreateObject("Label")->AddComponent<GizmoLabel>();
  label->at = at;
  label->text = "GIZMO";
  auto* behind = harness.world().CreateObject("Behind")->AddComponent<GizmoLabel>();
  // Ten units behind the camera at z -10, so it must not be counted or drawn.
  behind->at = {1.5f, 1, -20};
  behind->text = "BEHIND";
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    backend->renderer().debugLinesVisible = shown;
    Frame();
    EXPECT_EQ(backend->renderer().ui().debugTextsDrawn(), shown ? 1 : 0)
        << "the one behind the camera is left out";
    const Vector3 p = Camera::main()->WorldToScreenPoint(at);
    // Magenta pixels in the 40-pixel band just above the point, and anywhere else.
    int above = 0, elsewhere = 0, left = shot.width, right = 0;
    for (int y = 0; y < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        const uint8_t* c = At(x, y);
        // Passes over whatever is not magenta, which needs strong red and blue with little green.
        if (c[0] < 180 || c[2] < 180 || c[1] > 90) continue;
        // The band reaches 40 rows up from the point and 120 pixels to either side; magenta
        // outside it counts as misplaced.
        const bool inBand = y >= int(p.y) && y < int(p.y) + 40 && std::abs(x - p.x) < 120;
        (inBand ? above : elsewhere) += 1;
        if (inBand) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    EXPECT_EQ(elsewhere, 0);
    if (shown) {
      EXPECT_GT(above, 200) << "the text's strokes";
      // The midpoint of the outermost magenta columns stands for the text's centre, with a few
      // pixels allowed for the shapes of the letters.
      EXPECT_NEAR((left + right) / 2.0f, p.x, 6.0f) << "centred on its point";
      EXPECT_GT(right - left, 80) << "five letters 40 pixels high";
    } else {
      EXPECT_EQ(above, 0);
    }
  }
}

}  // namespace
}  // namespace engine
