/*
 * Checks the on-screen pointer that the recorder draws over the game: where it goes, how it scales
 * on a press, and which hand it shows at what size. Most tests go through Start, which writes
 * settings, builds a recorder and hands back the controller. Input is then scheduled by frame
 * number and the world stepped to a chosen frame, so a changed step count moves what an assertion
 * sees. The last test builds a widget by hand and needs no recorder.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "tests/video_recording/recorder_fixture.h"
#include "video_recording/pointer/pointer_visual_component.h"
#include "video_recording/pointer/pointer_visual_controller.h"

namespace Orvane::Creative::VideoRecording::testing {
namespace {

using engine::testing::AtFrame;
using nlohmann::json;

class PointerVisualTest : public RecorderTest {
 protected:
  // The settings must be on disk before the recorder exists, and its features start only on the
  // following frame, hence the single Step. The result is null when component 1 is not a pointer
  // feature, so callers assert on it before use.
  PointerVisualController* Start(json fields) {
    fields["enablePointerVisual"] = true;
    WriteSettings(fields);
    MakeRecorder();
    Step();
    auto* feature = Feature<PointerVisualComponent>(1);
    return feature ? feature->pointerVisualController() : nullptr;
  }
  // Needs an active widget with its image set; nothing here checks for null.
  engine::RectTransform& Pointer(PointerVisualController& c) {
    return c.activePointerWidget()->pointerImage->rectTransform();
  }
  // Screen pixels to the pointer's anchored position: the overlay's origin is the screen centre.
  static engine::Vector2 At(float x, float y) { return {x - 540.0f, y - 960.0f}; }
};

TEST_F(PointerVisualTest, FullFollowTracksTheMouseWithoutAPressAndTheTouchWhileHeld) {
  PointerVisualController* c = Start({{"pointerVisualMode", "FullPointerFollow"}});
  ASSERT_NE(c, nullptr);
  input().MouseMove(AtFrame(3), {100, 200});
  StepFrames(3);
  // Measured from the centre, (100, 200) becomes (-440, -760).
  EXPECT_EQ(Pointer(*c).anchoredPosition(), At(100, 200));
  input().Press(AtFrame(6), {300, 400}).Move(AtFrame(7), {320, 420}).Release(AtFrame(8), {320, 420});
  // Start's step was frame 1 and three more followed, so these two end on frame 6, the press. The
  // move due on frame 7 has not happened yet, which is why (300, 400) is expected.
  StepFrames(2);
  EXPECT_EQ(Pointer(*c).anchoredPosition(), At(300, 400));
  StepFrames(5);
  // The last known place stays once the finger is up.
  EXPECT_EQ(Pointer(*c).anchoredPosition(), At(320, 420));
}

TEST_F(PointerVisualTest, ClickFollowJumpsToEachPressAndIgnoresDrags) {
  PointerVisualController* c = Start({{"pointerVisualMode", "ClickPointerFollow"}});
  ASSERT_NE(c, nullptr);
  input().Press(AtFrame(3), {100, 100}).Move(AtFrame(4), {500, 500}).Move(AtFrame(5), {600, 700});
  input().Release(AtFrame(6), {600, 700}).MouseMove(AtFrame(7), {900, 900});
  // Runs through frame 7, so the drag, the release and the later mouse move have all been played
  // and none may shift the pointer from (100, 100).
  StepFrames(6);
  EXPECT_EQ(Pointer(*c).anchoredPosition(), At(100, 100));
  input().Press(AtFrame(10), {700, 900});
  StepFrames(4);
  EXPECT_EQ(Pointer(*c).anchoredPosition(), At(700, 900));
}

TEST_F(PointerVisualTest, APressShrinksThePointerAndAReleaseCutsInFromWhereItIs) {
  PointerVisualController* c = Start({});
  ASSERT_NE(c, nullptr);
  engine::Transform& t = c->activePointerWidget()->pointerImage->gameObject().transform();
  input().Press(AtFrame(3), {500, 500}).Release(AtFrame(20), {500, 500});
  // Ends on frame 16, with the press from frame 3 still held, so the shrink has had time to
  // finish. The next fifteen steps pass the release on frame 20 and let the scale return to 1.
  StepFrames(15);
  EXPECT_NEAR(t.localScale().x, PointerVisualWidget::ClickScaleAmount, 1e-4);
  StepFrames(15);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4);

  // Released 0.05 s into a press: the release starts part-way and ends 0.1 s later at 1.
  c->SetPointerDown();
  // Three frames make up the 0.05 s, so the shrink is caught between its two ends. The margins of
  // 0.01 keep a finished or unstarted animation from passing.
  StepFrames(3);
  const float partway = t.localScale().x;
  EXPECT_GT(partway, PointerVisualWidget::ClickScaleAmount + 0.01f);
  EXPECT_LT(partway, 0.99f);
  c->SetPointerUp();
  StepFrames(3);
  EXPECT_GT(t.localScale().x, partway);
  EXPECT_LT(t.localScale().x, 1.0f);
  StepFrames(3);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4);
}

TEST_F(PointerVisualTest, ClickStyleNoneNeverAnimates) {
  PointerVisualController* c = Start({{"pointerClickStyle", "None"}});
  ASSERT_NE(c, nullptr);
  input().Press(AtFrame(3), {500, 500});
  StepFrames(10);
  // Compared exactly, not with a tolerance, because the scale must never have been touched.
  EXPECT_EQ(c->activePointerWidget()->pointerImage->gameObject().transform().localScale().x, 1.0f);
}

TEST_F(PointerVisualTest, TheConfiguredStyleAndSizeAreShown) {
  PointerVisualController* c =
      Start({{"pointerVisualStyle", "HandRealisticWoman"}, {"pointerVisualSize", 300}});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->activePointerWidget(), c->handRealisticWomanWidget.get());
  EXPECT_TRUE(c->handRealisticWomanWidget->gameObject().activeSelf());
  EXPECT_FALSE(c->handCartoonWhiteWidget->gameObject().activeSelf());
  EXPECT_FALSE(c->handCartoonSkinWidget->gameObject().activeSelf());
  // The configured size is the height; the width follows from the sprite.
  EXPECT_FLOAT_EQ(Pointer(*c).sizeDelta().y, 300.0f);
  // The hand sprite is a real picture: opaque inside, clear at the corner.
  const auto& sprite = c->activePointerWidget()->pointerImage->sprite();
  ASSERT_TRUE(sprite && sprite->texture() && sprite->texture()->hasPixels());
  EXPECT_EQ(sprite->texture()->GetPixel(70, 100).a, 255);
  EXPECT_EQ(sprite->texture()->GetPixel(2, sprite->texture()->height() - 2).a, 0);
}

TEST_F(PointerVisualTest, AStyleOutsideTheEnumerationKeepsThePreviousOrFallsBackToSkin) {
  // With no earlier style to keep, the value 9 ends up on the skin hand. Further down, -1 arrives
  // after the white hand was chosen, so white stays.
  PointerVisualController* c = Start({{"pointerVisualStyle", 9}});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->activePointerWidget(), c->handCartoonSkinWidget.get());
  c->SetPointerStyle(PointerStyle::HandCartoonWhite);
  c->SetPointerStyle(static_cast<PointerStyle>(-1));
  EXPECT_EQ(c->activePointerWidget(), c->handCartoonWhiteWidget.get());
  EXPECT_TRUE(c->handCartoonWhiteWidget->gameObject().activeSelf());
  EXPECT_FALSE(c->handCartoonSkinWidget->gameObject().activeSelf());
}

TEST_F(PointerVisualTest, SizeKeepsTheSpriteAspect) {
  engine::GameObject* parent = world().CreateObject("Overlay");
  parent->AddComponent<engine::RectTransform>();
  engine::GameObject* hand = world().CreateObject("Hand", parent);
  hand->AddComponent<engine::RectTransform>();
  auto* image = hand->AddComponent<engine::Image>();
  image->SetSprite(
      engine::Sprite::Create(std::make_shared<engine::Texture>("tall", 200, 400), {0, 0, 200, 400}));
  auto* widget = parent->AddComponent<PointerVisualWidget>();
  widget->pointerImage = image;
  widget->SetSize(256);
  // Height takes the requested 256 and width is 256 * 200 / 400 = 128.
  EXPECT_EQ(image->rectTransform().sizeDelta(), engine::Vector2(128, 256));
}

}  // namespace
}  // namespace Orvane::Creative::VideoRecording::testing
