// Renders real frames with SDL's offscreen video driver (OpenGL through Mesa's llvmpipe, no
// display server) and checks the screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/backend/frame_driver.h"
#include "engine/backend/sdl/png_file.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/services/debug_panel.h"
#include "engine/services/screen.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/world_harness.h"

namespace engine {
namespace {

// Drives the SDL backend through a real window and a test world, feeding it frames or synthetic
// SDL events and checking what comes back. Tests that need the world attach the backend to it
// first, then either let a FrameDriver run the loop or step, poll and present by hand. Input goes
// through SDL's own event queue, so a pushed event has no effect here until the backend polls.
class OffscreenSmokeTest : public ::testing::Test {
 protected:
  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow(true);  // outlives the world
  testing::WorldHarness harness;
  // The process id keeps test processes running at the same time from overwriting or deleting each
  // other's file.
  std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("redlight_smoke_" + std::to_string(::getpid()) + ".png");
  // Runs after a failed assertion too; removing a file that was never written is not an error.
  void TearDown() override { std::filesystem::remove(shot); }
};

TEST_F(OffscreenSmokeTest, RendersFramesAndSavesANonUniformScreenshot) {
  ASSERT_NE(backend, nullptr) << "no GL 3.3 context; is Mesa (libgl1-mesa-dri) installed?";
  backend->Attach(harness.world());
  EXPECT_EQ(Screen::Current().width(), backend->pixelWidth());
  EXPECT_EQ(Screen::Current().height(), backend->pixelHeight());

  FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 120, 0.0});
  EXPECT_EQ(driver.Run(), 120);
  ASSERT_TRUE(backend->SaveScreenshot(shot.string()));

  const RgbaImage image = ReadPng(shot.string());
  ASSERT_EQ(image.width, backend->pixelWidth());
  ASSERT_EQ(image.height, backend->pixelHeight());
  std::set<uint32_t> colours;
  // Sampling every seventh pixel both ways keeps the set cheap to fill, about one pixel in 49.
  for (int y = 0; y < image.height; y += 7) {
    for (int x = 0; x < image.width; x += 7) {
      const uint8_t* p = image.At(x, y);
      // Packs red, green and blue into one key and leaves alpha out, so (1, 2, 3) becomes
      // 0x010203.
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  }
  EXPECT_GT(colours.size(), 8u) << "the frame is (nearly) one colour";
  // Rows are stored top first: the sky is deepest blue at the top and pales to the horizon.
  const uint8_t* top = image.At(image.width / 2, 0);
  const uint8_t* low = image.At(image.width / 2, image.height - 1);
  EXPECT_LT(top[0], low[0]);
  EXPECT_GT(top[2], top[0]);
}

TEST_F(OffscreenSmokeTest, DebugPanelToggleRaisesTheEnginesVisibilityEventOnChangeOnly) {
  ASSERT_NE(backend, nullptr);
  std::vector<bool> seen;
  DebugPanel::VisibilityChanged().Add([&](bool v) { seen.push_back(v); });
  // The panel is expected to start hidden, so this call adds nothing; the toggle records true, the
  // repeated show nothing, and the last toggle false.
  backend->debugOverlay().SetVisible(false);
  backend->debugOverlay().Toggle();
  backend->debugOverlay().SetVisible(true);
  backend->debugOverlay().Toggle();
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(OffscreenSmokeTest, F1AndAThirdFingerToggleTheDebugPanel) {
  ASSERT_NE(backend, nullptr);
  backend->Attach(harness.world());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F1;
  SDL_PushEvent(&key);
  EXPECT_TRUE(backend->PollEvents());
  EXPECT_TRUE(backend->debugOverlay().visible());
  // Drawing the open panel goes through ImGui's GL path.
  harness.Step();
  backend->Present();

  // Distinct finger ids with no release between them make three touches held at once.
  for (int finger = 0; finger < 3; ++finger) {
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = finger;
    SDL_PushEvent(&touch);
  }
  backend->PollEvents();
  EXPECT_FALSE(backend->debugOverlay().visible());
}

TEST_F(OffscreenSmokeTest, CloseRequestEndsTheRun) {
  ASSERT_NE(backend, nullptr);
  backend->Attach(harness.world());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Queued before the run starts, so the driver must notice it before completing the first of its
  // 100 allowed frames.
  SDL_PushEvent(&quit);
  FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 100, 0.0});
  EXPECT_EQ(driver.Run(), 0);
  EXPECT_TRUE(driver.QuitRequested());
}

}  // namespace
}  // namespace engine
