/*
 * Checks that UITweens::Fade moves the alpha of a canvas group and of an image over time, and that
 * destroying a target also ends its tween.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using UITweensTest = testing::UiTest;

TEST_F(UITweensTest, FadeCanvasGroupAndGraphicAlpha) {
  GameObject* g = Place("toast", {0, 0}, {100, 100});
  auto* group = g->AddComponent<CanvasGroup>();
  auto* image = g->AddComponent<Image>();
  group->SetAlpha(0.0f);
  UITweens::Fade(*group, 1.0f, 0.5f).SetEase(Ease::Linear);
  UITweens::Fade(*image, 0.25f, 0.5f).SetEase(Ease::Linear);
  StepFrames(15, 60.0);  // a quarter second: half way
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  // The image starts opaque, so half way from 1 to 0.25 is 1 - 0.75 / 2 = 0.625.
  EXPECT_NEAR(image->color().a, 0.625f, 1e-4f);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  // The mesh keeps alpha as a byte: 0.25 * 255 = 63.75, rounded to 64.
  EXPECT_EQ(image->mesh().vertices[0].color.a, 64);
  Tweens::Kill(group);
}

TEST_F(UITweensTest, DestroyedTargetIsNeverTouched) {
  GameObject* g = Place("toast", {0, 0}, {100, 100});
  auto* group = g->AddComponent<CanvasGroup>();
  UITweens::Fade(*group, 0.0f, 1.0f);
  Step();
  DestroyImmediate(g);
  RunSeconds(1.5);  // ASan would report a write to the freed group
  EXPECT_EQ(TweenEngine::Current()->ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
