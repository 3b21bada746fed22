/*
 * Checks how anchors, pivot, size delta and anchored position combine into a local rect and a
 * position, and how these follow the parent, the screen and a change of parent. Apart from the
 * canvas scaling test, values are read straight after the setters with no Step() between, so
 * layout here has to be current on demand. Numbers such as 540 and 960 are the centre of the 1080
 * x 1920 canvas that the fixture provides.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/services/screen.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using RectTransformTest = testing::UiTest;

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Child of a 400 x 200 parent whose pivot is its lower-left corner.
TEST_F(RectTransformTest, AnchorsPivotAndStretch) {
  struct Case {
    const char* name;
    // The size is the anchor span times the parent's size, plus sizeDelta. The anchored position
    // runs from a reference point, found between the two anchors at the pivot's fraction, to the
    // pivot itself.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;              // expected local rect
    Vector2 localPosition;  // expected, in the parent's space (parent rect spans 0..400, 0..200)
  };
  const Vector2 mid{0.5f, 0.5f};
  // Traced: "stretch with inset" is 400 - 40 = 360 wide and, with its pivot in the middle, starts
  // at -180. "band along the top" has no anchor span in y, so its height is the 30 of sizeDelta,
  // and its pivot at y = 1 lies on the parent's top edge, 200. "top-right corner" sits at 400 - 10
  // and 200 - 20.
  const Case cases[] = {
      {"centred", mid, mid, mid, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {200, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {-100, -50, 100, 50}, {390, 180}},
      {"pivot low-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {5, 5}, {0, 0, 100, 50}, {205, 105}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {200, 100}},
      {"stretch with inset", {0, 0}, {1, 1}, mid, {-40, -20}, {0, 0}, {-180, -90, 360, 180}, {200, 100}},
      {"band along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, 0}, {-200, -30, 400, 30}, {200, 200}},
  };
  GameObject* parent = Place("parent", {0, 0}, {400, 200});
  // Puts the parent's origin in its lower-left corner, so expected child positions can be read as
  // 0..400 and 0..200.
  parent->GetComponent<RectTransform>()->SetPivot({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* child = world().CreateObject("child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    EXPECT_EQ(rt->rect(), c.rect);
    ExpectNear(Vector2(child->transform().localPosition()), c.localPosition);
    ExpectNear(rt->anchoredPosition(), c.anchored);
    DestroyImmediate(child);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSize) {
  GameObject* parent = Place("parent", {0, 0}, {400, 200});
  GameObject* child = Place("child", {10, 0}, {0, 0}, parent);
  auto* rt = child->GetComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 0.5f});
  rt->SetAnchoredPosition({10, 0});
  EXPECT_EQ(rt->rect().size(), Vector2(400, 100));
  // The child covers the full width and the lower half: 400 x 100 before, 600 x 200 after. Its
  // anchored position is an offset from the anchors and so stays the same, while the local
  // position moves.
  parent->GetComponent<RectTransform>()->SetSizeDelta({600, 400});
  EXPECT_EQ(rt->rect().size(), Vector2(600, 200));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 0));
  // The reference point sits at the middle of the lower half of the parent.
  ExpectNear(Vector2(child->transform().localPosition()), {10, -100});
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionAgree) {
  GameObject* g = Place("g", {0, 0}, {100, 100});
  auto* rt = g->GetComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({0, 0});
  rt->SetAnchoredPosition({50, 60});
  // Local position counts from the canvas centre, anchored position from its lower-left corner:
  // (50, 60) is (-490, -900) here. Adding 100 to the one must add 100 to the other.
  Vector3 p = g->transform().localPosition();
  p.y += 100;  // as a tween of the local y would
  g->transform().SetLocalPosition(p);
  EXPECT_EQ(rt->anchoredPosition(), Vector2(50, 160));
}

TEST_F(RectTransformTest, OffsetsAndSizeWithCurrentAnchors) {
  GameObject* g = Place("g", {0, 0}, {0, 0});
  auto* rt = g->GetComponent<RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // Offsets run from the lower-left anchor to the lower-left corner and from the upper-right
  // anchor to the upper-right corner. Insets of 10 and 30 take 40 off the width, 20 and 40 take 60
  // off the height. Setting the second must not move the first.
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  EXPECT_EQ(rt->rect().size(), Vector2(1080 - 40, 1920 - 60));
  ExpectNear(rt->offsetMin(), {10, 20});
  ExpectNear(rt->offsetMax(), {-30, -40});
  // The anchors span all 1080 units, so a width of 500 has to be reached through a negative size
  // delta of -580.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  EXPECT_FLOAT_EQ(rt->rect().width, 500);
}

TEST_F(RectTransformTest, WorldCornersAndScreenToLocal) {
  GameObject* g = Place("g", {100, -200}, {200, 100});
  auto* rt = g->GetComponent<RectTransform>();
  Vector3 corners[4];
  // Corner 0 is the lower left and corner 2 the upper right.
  rt->GetWorldCorners(corners);
  // Overlay: world units are screen pixels; the canvas centre is the screen centre.
  EXPECT_EQ(corners[0], Vector3(540 + 100 - 100, 960 - 200 - 50, 0));
  EXPECT_EQ(corners[2], Vector3(540 + 100 + 100, 960 - 200 + 50, 0));
  Vector2 local;
  // The pivot is at (640, 760) on the screen, so (650, 770) lies (10, 10) away from it.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {650, 770}, nullptr, local));
  ExpectNear(local, {10, 10});
  // (540, 710) is exactly the lower-left corner and counts as inside; one pixel further left does
  // not.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {540, 710}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {539, 710}, nullptr));
}

TEST_F(RectTransformTest, SetParentKeepsAnchoredOrWorldPosition) {
  GameObject* a = Place("a", {-200, 0}, {100, 100});
  GameObject* b = Place("b", {300, 0}, {100, 100});
  GameObject* g = Place("g", {20, 30}, {10, 10}, a);
  auto* rt = g->GetComponent<RectTransform>();
  const Vector3 world = g->transform().position();
  // With true the world position is kept. The parents are 500 apart in x, so the anchored x
  // becomes 20 - 500 = -480. With false, below, the anchored position is kept and the object moves
  // on the screen.
  rt->SetParent(b, true);
  EXPECT_EQ(g->transform().position(), world);
  ExpectNear(rt->anchoredPosition(), {20 - 500, 30});
  rt->SetParent(a, false);
  ExpectNear(rt->anchoredPosition(), {20 - 500, 30});
}

TEST_F(RectTransformTest, CanvasScalesReferenceResolutionToTheScreen) {
  struct Case {
    const char* name;
    int width, height;
    float match;
    float scale;
  };
  // The width and height ratios against 1080 x 1920 are blended as powers, not averaged: for 2160
  // x 1920 they are 2 and 1, and halfway gives the square root of 2 where an average would give
  // 1.5.
  const Case cases[] = {
      {"reference screen", 1080, 1920, 0, 1},
      {"half size by width", 540, 960, 0, 0.5f},
      {"wider screen, match width", 2160, 1920, 0, 2},
      {"wider screen, match height", 2160, 1920, 1, 1},
      {"wider screen, halfway", 2160, 1920, 0.5f, 1.41421356f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::Install(std::make_unique<FixedScreen>(c.width, c.height));
    canvas->SetMatchWidthOrHeight(c.match);
    // The canvas takes up the new screen and match value during the step, so both must be set
    // before it.
    Step();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    const Rect r = canvas->rectTransform().rect();
    // The rect is in canvas units: at scale 2 a 2160-pixel screen is 1080 units wide. Multiplying
    // back must give the screen size in pixels.
    EXPECT_NEAR(r.width * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(r.height * c.scale, static_cast<float>(c.height), 1e-2f);
    EXPECT_EQ(canvasObject->transform().position(), Vector3(c.width / 2.0f, c.height / 2.0f, 0));
  }
}

}  // namespace
}  // namespace engine
