// A whole frame with the main camera's post-processing stack: the scene and the game's UI are
// processed, the stack's overlay canvases are drawn over the result untouched.
#include <gtest/gtest.h>

#include "engine/backend/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/data/resources.h"
#include "engine/scene/camera.h"
#include "engine/scene/post_process_layer.h"
#include "engine/scene/post_process_volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"

namespace engine {
namespace {

class PostProcessFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    Resources::SetRoot(testing::AssetsDir());
    backend->Attach(harness.world());
  }
  // A full-screen canvas sorted at order with a red square in its lower-left quarter (x0 from
  // the left, in reference pixels).
  void RedSquare(int order, float x0) {
    GameObject* root = harness.world().CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(order);
    GameObject* square = harness.world().CreateObject("Square", root);
    auto* rect = square->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x0, 100});
    rect->SetSizeDelta({300, 300});
    square->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  }
  const uint8_t* At(int x, int y) { return shot.At(x, shot.height - 1 - y); }

  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
  RgbaImage shot;
};

TEST_F(PostProcessFrameTest, TheGameIsProcessedAndTheOverlaysAreNot) {
  GameObject* cameraObject = harness.world().CreateObject("Main Camera");
  cameraObject->AddComponent<Camera>();
  auto* stack = cameraObject->AddComponent<PostProcessLayer>();
  stack->volumeLayer = 1 << 12;
  stack->overlaySortingOrder = 1000;
  stack->Init("Shaders");
  GameObject* volumeObject = harness.world().CreateObject("Volume");
  volumeObject->SetLayer(12);
  auto* volume = volumeObject->AddComponent<PostProcessVolume>();
  volume->sharedProfile = std::make_shared<PostProcessProfile>();
  auto* grading = volume->sharedProfile->AddSettings<ColorGrading>();
  grading->enabled.Override(true);
  grading->saturation.Override(-100.0f);
  RedSquare(0, 100);     // the game's UI
  RedSquare(1000, 600);  // an overlay
  FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 2, 0.0});
  driver.Run();
  shot = backend->lastFrame();
  // The window is half the reference size: the squares cover (50..200, 50..200) and (300..450, ...).
  const uint8_t* game = At(125, 125);
  const uint8_t* overlay = At(375, 125);
  EXPECT_NEAR(game[0], game[1], 2) << "grey: red, green and blue alike";
  EXPECT_NEAR(game[1], game[2], 2);
  EXPECT_GT(overlay[0], 240);
  EXPECT_LT(overlay[1], 15);
  EXPECT_LT(overlay[2], 15);

  // Without an overlay order everything is processed.
  stack->overlaySortingOrder = std::numeric_limits<int>::max();
  driver.Run();
  shot = backend->lastFrame();
  EXPECT_NEAR(At(375, 125)[0], At(375, 125)[1], 2);
}

}  // namespace
}  // namespace engine
