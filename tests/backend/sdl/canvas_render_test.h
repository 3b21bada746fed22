#pragma once
// A fixture for UI drawn for real by the desktop backend: an offscreen window attached to a test
// world with the widget shaders registered and one canvas, objects placed on it by their
// lower-left corner, and the drawn frame read back with y up.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/backend/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/world_harness.h"
#include "widgets/widget_shaders.h"

namespace engine::testing {

class CanvasRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    Orvane::UI::Widgets::RegisterWidgetShaders();
    backend->Attach(harness.world());
    canvasObject = harness.world().CreateObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
  }
  // An object of the canvas with its lower-left corner at (x, y) reference pixels.
  GameObject* Place(float x, float y, float w, float h) {
    GameObject* object = harness.world().CreateObject("Widget", canvasObject);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    return object;
  }
  void Draw() {
    FrameDriver driver(harness.world(), *backend, {1.0 / 60.0, false, 2, 0.0});
    driver.Run();
    shot = backend->lastFrame();
  }
  // Window pixel (x, y), y up; the 540 x 960 window shows the reference canvas at half size.
  const uint8_t* At(int x, int y) const { return shot.At(x, shot.height - 1 - y); }
  int Sum(int x, int y) const { return At(x, y)[0] + At(x, y)[1] + At(x, y)[2]; }

  std::unique_ptr<SdlBackend> backend = OpenOffscreenWindow();
  WorldHarness harness;
  GameObject* canvasObject = nullptr;
  RgbaImage shot;
};

}  // namespace engine::testing
