// Widgets drawn for real by the desktop backend: the sliced filled image's share and direction,
// and the unlock widget's reveal through its material's "_Progress".
#include <gtest/gtest.h>

#include "engine/backend/frame_driver.h"
#include "engine/core/game_object.h"
#include "engine/scene/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/backend/sdl/canvas_render_test.h"
#include "tests/support/world_harness.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/progress/unlock_progress_shader.h"
#include "widgets/progress/unlock_progress_widget.h"
#include "widgets/widget_shaders.h"

namespace engine {
namespace {

using Orvane::UI::Widgets::SlicedFilledImage;
using Orvane::UI::Widgets::UnlockProgressWidget;
using Dir = SlicedFilledImage::FillDirection;

class WidgetsRenderTest : public testing::CanvasRenderTest {};

TEST_F(WidgetsRenderTest, SlicedFillCoversItsShareOfTheBarFromItsSide) {
  // An opaque white bar sprite with 16-pixel ends: the covered share is exactly the fill.
  auto texture = std::make_shared<Texture>("bar", 64, 32);
  texture->Fill({255, 255, 255, 255});
  auto sprite = Sprite::Create(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, 100.0f, {16, 8, 16, 8});
  struct Case {
    Dir direction;
    float fill;
  } cases[] = {{Dir::Right, 0.25f}, {Dir::Right, 0.5f}, {Dir::Right, 1.0f}, {Dir::Left, 0.25f},
               {Dir::Left, 0.5f},   {Dir::Up, 0.25f},   {Dir::Up, 0.5f},    {Dir::Down, 0.25f},
               {Dir::Down, 0.5f},   {Dir::Down, 1.0f}};
  // The bar covers window pixels [50, 450) x [100, 500): 400 x 400.
  auto* bar = Place(100, 200, 800, 800)->AddComponent<SlicedFilledImage>();
  bar->SetSprite(sprite);
  bar->SetColor({1, 0, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "direction " << int(c.direction) << ", fill " << c.fill);
    bar->SetFillDirection(c.direction);
    bar->SetFillAmount(c.fill);
    Draw();
    int covered = 0, nearSide = 0, farSide = 0;
    const bool horizontal = c.direction == Dir::Right || c.direction == Dir::Left;
    const bool fromLow = c.direction == Dir::Right || c.direction == Dir::Up;
    for (int y = 100; y < 500; ++y)
      for (int x = 50; x < 450; ++x) {
        if (At(x, y)[1] > 100) continue;  // the sky's green: not covered
        ++covered;
        const int along = horizontal ? x - 50 : y - 100;
        (fromLow ? along : 399 - along) < 200 ? ++nearSide : ++farSide;
      }
    EXPECT_NEAR(covered / (400.0 * 400.0), c.fill, 0.01);
    if (c.fill <= 0.5f) {
      EXPECT_EQ(farSide, 0) << "all on the side the fill grows from";
    }
  }
}

TEST_F(WidgetsRenderTest, UnlockRevealFollowsProgress) {
  auto texture = std::make_shared<Texture>("picture", 8, 8);
  texture->Fill({255, 40, 40, 255});
  UnlockProgressWidget* widget = nullptr;
  {
    BuildScope scope(harness.world());  // wired before it wakes, as a template builds it
    GameObject* object = Place(100, 200, 800, 800);
    auto* picture = object->AddComponent<Image>();
    picture->SetMaterial(std::make_shared<Material>(Orvane::UI::Widgets::kUnlockProgressShader));
    picture->SetSprite(Sprite::Create(texture, {0, 0, 8, 8}));
    widget = object->AddComponent<UnlockProgressWidget>();
    widget->fillImage = picture;
  }
  for (float progress : {0.25f, 0.5f, 1.0f, 0.0f}) {
    SCOPED_TRACE(progress);
    widget->SetFill(progress, true);
    Draw();
    // Rows of the picture (window y 100..499) that show its red; the rest is grey.
    int red = 0, grey = 0, lowestGrey = 500;
    for (int y = 100; y < 500; ++y) {
      const uint8_t* p = At(250, y);
      if (p[0] > 200 && p[1] < 120) {
        ++red;
        EXPECT_LT(y, lowestGrey) << "revealed from the bottom up";
      } else if (std::abs(int(p[0]) - int(p[2])) < 40) {
        ++grey;
        lowestGrey = std::min(lowestGrey, y);
      }
    }
    EXPECT_NEAR(red / 400.0, progress, 0.03);
    EXPECT_NEAR((red + grey) / 400.0, 1.0, 0.03) << "the seam aside, every row is one or the other";
  }
}

}  // namespace
}  // namespace engine
