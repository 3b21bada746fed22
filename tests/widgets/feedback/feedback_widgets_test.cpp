// The feedback widgets: accuracy scores at the zone's edges, the zone kept on the bar, the pin's
// sweep; typewriter timing, with multi-byte text cut only between characters; the flip-book on
// real time; the sun pop; the emoji bursts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/key_code.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/feedback/accuracy_mechanic_widget.h"
#include "widgets/feedback/animated_text_widget.h"
#include "widgets/feedback/emoji_feedback_widget.h"
#include "widgets/feedback/image_sequence_widget.h"
#include "widgets/feedback/japanese_sun_pop.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;
using engine::testing::AtFrame;

// MakeBar and MakeText each build a ready widget under the shared canvas. Their setup callback is
// the place for settings that the widget must already have when it starts; anything changed on the
// returned pointer comes later.
class FeedbackWidgetsTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
  }
  // Without a parent the object goes straight under the canvas.
  GameObject* Object(const char* name, GameObject* parent = nullptr) {
    GameObject* object = world().CreateObject(name, parent ? parent : canvas);
    object->AddComponent<engine::RectTransform>();
    return object;
  }
  AccuracyMechanicWidget* MakeBar(std::function<void(AccuracyMechanicWidget&)> setup = {}) {
    // Fields assigned while the scope is open are in place before the widget's own start-up uses
    // them. Setting them after the scope has closed would be too late for anything derived at
    // creation.
    engine::BuildScope scope(world());
    GameObject* root = Object("Accuracy");
    GameObject* barObject = Object("Bar", root);
    // The pin's travel is measured on this width: half of 800 gives the 400 units the sweep test
    // expects on either side.
    barObject->GetComponent<engine::RectTransform>()->SetSizeDelta({800, 60});
    auto* bar = barObject->AddComponent<GradientColorImage>();
    // The image makes its own copy of this material and writes the zone into it. Without one,
    // RenderMaterial() would be null and the zone could not be read back.
    bar->SetMaterial(std::make_shared<engine::Material>(GradientColorImage::kShader));
    auto* widget = root->AddComponent<AccuracyMechanicWidget>();
    widget->gradientColorImage = bar;
    widget->pinImage = Object("Pin", root)->AddComponent<engine::Image>();
    if (setup) setup(*widget);
    return widget;
  }
  AnimatedTextWidget* MakeText(const char* text, std::function<void(AnimatedTextWidget&)> setup = {}) {
    engine::BuildScope scope(world());
    GameObject* object = Object("Typewriter");
    // The text is in place before the widget starts, because the widget takes it as the line to
    // type and then clears the component.
    object->AddComponent<engine::Text>()->SetText(text);
    auto* widget = object->AddComponent<AnimatedTextWidget>();
    if (setup) setup(*widget);
    return widget;
  }

  GameObject* canvas = nullptr;
};

// With b = 1 - distance / (width / 2), the score is 1 once solidify + b exceeds 1, otherwise b /
// (1 - solidify), and 0 outside the zone. Example: pin 0.59375 is 0.09375 from the centre, so b =
// 1 - 0.75 = 0.25, and with solidify 0.5 the score is 0.25 / 0.5 = 0.5.
TEST_F(FeedbackWidgetsTest, AccuracyScoresFallFromTheZoneCentreToItsEdge) {
  auto* bar = MakeBar();
  // The last rows cover the two divisions by 0: a solidify factor of 1 has to be settled by the
  // solid test, and a zone without width can only compare the pin with its centre.
  struct Case {
    float solidify, centre, width, pin, score;
  } cases[] = {
      {0.0f, 0.5f, 0.25f, 0.5f, 1.0f},      // on the centre
      {0.0f, 0.5f, 0.25f, 0.625f, 0.0f},    // on the edge (distance = width / 2)
      {0.0f, 0.5f, 0.25f, 0.375f, 0.0f},    // the other edge
      {0.0f, 0.5f, 0.25f, 0.5625f, 0.5f},   // half way
      {0.0f, 0.5f, 0.25f, 0.9f, 0.0f},      // outside
      {0.5f, 0.5f, 0.25f, 0.53125f, 1.0f},  // b = 0.75: in the solid share
      {0.5f, 0.5f, 0.25f, 0.5625f, 1.0f},   // b = 0.5: solid 0.5 + b is not above 1, b / (1 - s) = 1
      {0.5f, 0.5f, 0.25f, 0.59375f, 0.5f},  // b = 0.25
      {1.0f, 0.5f, 0.25f, 0.62f, 1.0f},     // all solid
      {0.0f, 0.5f, 0.0f, 0.5f, 1.0f},       // no width: only the exact centre
      {0.0f, 0.5f, 0.0f, 0.51f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "solidify " << c.solidify << ", width " << c.width << ", pin " << c.pin);
    // The fields are written directly, since Score reads them at the time of the call and the zone
    // image plays no part in it.
    bar->correctAreaSolidifyFactor = c.solidify;
    bar->correctAreaPosition = c.centre;
    bar->correctAreaWidth = c.width;
    EXPECT_NEAR(bar->Score(c.pin), c.score, 1e-5f);
  }
}

// The centre is held to [width / 2, 1 - width / 2], so a width of 0.25 allows 0.125 to 0.875. For
// a zone as wide as the bar or wider the only place left is 0.5.
TEST_F(FeedbackWidgetsTest, AccuracyZoneStaysOnTheBarAndReachesTheImage) {
  auto* bar = MakeBar();
  struct Case {
    float position, width, centre;
  } cases[] = {{0.0f, 0.25f, 0.125f},
               {1.0f, 0.25f, 0.875f},
               {0.5f, 0.25f, 0.5f},
               {-3.0f, 0.4f, 0.2f},
               {2.0f, 2.0f, 0.5f}};
  for (const Case& c : cases) {
    // Set before the position, because the setter works out the limits from the current width.
    bar->correctAreaWidth = c.width;
    bar->SetCorrectAreaPosition(c.position);
    EXPECT_NEAR(bar->correctAreaPosition, c.centre, 1e-6f) << c.position;
    // The setter has to carry the clamped value all the way: to the image's field and on into its
    // material copy, where the position is the vector's x.
    EXPECT_EQ(bar->gradientColorImage->foreColorPosition, bar->correctAreaPosition);
    EXPECT_EQ(
        bar->gradientColorImage->RenderMaterial()->GetVector(GradientColorImage::kForeColorProperties).x,
        bar->correctAreaPosition);
  }
  EXPECT_EQ(bar->gradientColorImage->foreColor, bar->correctAreaColor);
  EXPECT_EQ(bar->gradientColorImage->backColor, bar->falseAreaColor);
}

// The pin goes to the right end, back to the left end and home again in one loop. At 2 seconds a
// loop it crosses the bar in 1 second, so the turning points fall at 0.5 s and 1.5 s.
TEST_F(FeedbackWidgetsTest, AccuracyPinSweepsFromTheMiddleAndATapScoresWhereItIs) {
  std::vector<float> scores;
  auto* bar = MakeBar([](AccuracyMechanicWidget& w) { w.pinLoopDuration = 2.0f; });
  bar->OnUserClicked.Add([&](float s) { scores.push_back(s); });
  // 1/64 s is exact in binary, so the time loops below stop on 0.5 and 1.5 without drift. One such
  // step also moves the pin by 1/64 of the bar.
  Step(1.0 / 64.0);
  EXPECT_NEAR(bar->lastMovementFactor(), 0.5f + 1.0f / 64.0f, 1e-4f) << "starts mid-bar, moving right";
  while (engine::Time::GameTime() < 0.5) Step(1.0 / 64.0);
  EXPECT_NEAR(bar->lastMovementFactor(), 1.0f, 1e-4f) << "the right end after a quarter loop";
  EXPECT_NEAR(bar->pinImage->rectTransform().anchoredPosition().x, 400, 0.1f) << "half the bar's width";
  while (engine::Time::GameTime() < 1.5) Step(1.0 / 64.0);
  EXPECT_NEAR(bar->lastMovementFactor(), 0.0f, 1e-4f);
  EXPECT_NEAR(bar->pinImage->rectTransform().anchoredPosition().x, -400, 0.1f);
  // A tap with the pin back on the centre.
  const int64_t f = engine::Time::FrameCount();
  // 32 frames of 1/64 s are half a second, which brings the pin from the left end at 1.5 s back to
  // the middle at 2.0 s.
  input().MouseDown(AtFrame(f + 32)).MouseUp(AtFrame(f + 33));
  // Stops on the frame of the press, before the release is due, so the one score must come from
  // the button going down.
  StepFrames(32, 64);
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_NEAR(scores[0], 1.0f, 0.01f);
  // A loop of no length would have the time divided by 0; the widget has to fall back to a fixed
  // place.
  bar->pinLoopDuration = 0.0f;
  Step();
  EXPECT_EQ(bar->lastMovementFactor(), 0.5f) << "no loop: the pin rests mid-bar";
}

// Uses the default of 0.1 s per character. A run lasts startDelay + 0.1 * characters + one more
// step of 0.1 + endDelay; for "ab" with delays of 0.5 and 1 that is 0.5 + 0.2 + 0.1 + 1 = 1.8 s.
TEST_F(FeedbackWidgetsTest, TypewriterRevealsOneCharacterPerStepAndEnds) {
  struct Case {
    const char* name;
    const char* text;
    float startDelay, endDelay;
    // Most sample times lie midway between two reveals, so the 0.01 s steps can't tip a check to
    // the wrong side.
    std::vector<std::pair<double, const char*>> shown;  // at elapsed seconds
    double endsAfter;
  } cases[] = {
      {"abc", "abc", 0, 0, {{0.05, ""}, {0.15, "a"}, {0.25, "ab"}, {0.35, "abc"}, {0.39, "abc"}}, 0.4},
      {"multi-byte",
       "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",  // a, e acute, euro, grinning face
       0,
       0,
       {{0.15, "a"},
        {0.25, "a\xC3\xA9"},
        {0.35, "a\xC3\xA9\xE2\x82\xAC"},
        {0.45, "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"}},
       0.5},
      {"delays", "ab", 0.5f, 1.0f, {{0.45, ""}, {0.65, "a"}, {0.75, "ab"}, {1.75, "ab"}}, 1.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int finished = 0;
    // Looping is switched off, or the text would be cleared for the next run before the final
    // state could be checked.
    auto* widget = MakeText(c.text, [&](AnimatedTextWidget& w) {
      w.startDelay = c.startDelay;
      w.endDelay = c.endDelay;
      w.loop = false;
    });
    widget->OnAnimationFinished.Add([&] { ++finished; });
    // Times are counted from here because the cases share one world, whose clock keeps running
    // from case to case.
    const double start = engine::Time::GameTime();
    EXPECT_EQ(widget->textMesh->text(), "") << "cleared when created";
    for (const auto& [at, text] : c.shown) {
      while (engine::Time::GameTime() - start < at) Step(0.01);
      EXPECT_EQ(widget->textMesh->text(), text) << at;
      EXPECT_EQ(finished, 0);
    }
    while (engine::Time::GameTime() - start < c.endsAfter + 0.02) Step(0.01);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(widget->textMesh->text(), c.text) << "idle with the whole text";
    // A negative start time is the mark of an idle widget; real start times are 0 or later.
    EXPECT_LT(widget->animationStartTime, 0.0);
    widget->gameObject().SetActive(false);
  }
}

TEST_F(FeedbackWidgetsTest, TypewriterLoopsAndZeroTimeRevealsAllAtOnce) {
  int finished = 0;
  auto* looping = MakeText("ab");
  looping->OnAnimationFinished.Add([&] { ++finished; });
  RunSeconds(1.0, 100);  // each run lasts a little over 0.3 s
  // "ab" takes 0.2 s to type and one more step of 0.1 s, so the third run ends soon after 0.9 s
  // and a fourth would need about 1.2 s.
  EXPECT_EQ(finished, 3);
  looping->gameObject().SetActive(false);

  // Zero time per character must not be used as a divisor; the first update shows the whole text
  // and only the end delay is left to wait for.
  auto* instant = MakeText("hello", [](AnimatedTextWidget& w) {
    w.timePerCharacter = 0.0f;
    w.endDelay = 0.5f;
    w.loop = false;
  });
  Step(0.1);
  EXPECT_EQ(instant->textMesh->text(), "hello");
  // Together with the step of 0.1 s above, this goes past the end delay of 0.5 s.
  RunSeconds(0.5, 10);
  EXPECT_LT(instant->animationStartTime, 0.0) << "ended after the end delay";
}

// One flip-book goes through all states in turn without being rebuilt: playing, stopped, no frame
// rate, no sprites, and running backwards.
TEST_F(FeedbackWidgetsTest, FlipBookLoopsOnRealTimeAndGuardsItsSettings) {
  auto* object = Object("FlipBook");
  auto* image = object->AddComponent<engine::Image>();
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < 5; ++i)
    sprites.push_back(engine::Sprite::Create(std::make_shared<engine::Texture>("frame", 2, 2), {0, 0, 2, 2}));
  auto* flipBook = object->AddComponent<ImageSequenceWidget>();
  flipBook->spriteSet = sprites;
  flipBook->Play();
  // Scaled game time now stands still, so any progress of the index below has to come from real
  // time.
  engine::Time::SetTimeScale(0.0f);  // paused game: the flip-book runs on
  std::vector<int> seen;
  // The first step shows time 0, so entry n stands for n / 32 s and its index is floor(10 * n /
  // 32): entry 4 is 0.125 s, index 1, and entry 7 is 0.219 s, index 2.
  for (int frame = 0; frame < 16; ++frame) {
    Step(1.0 / 32.0);
    seen.push_back(flipBook->currentSpriteIndex());
    EXPECT_EQ(image->sprite(), sprites[size_t(flipBook->currentSpriteIndex())]);
  }
  // 10 frames per second: a sprite every 0.1 s, the loop every 0.5 s (16 frames of 1/32 s).
  EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
  // Entry 16 would be exactly 0.5 s, the length of five sprites, so the index wraps to 0.
  Step(1.0 / 32.0);
  EXPECT_EQ(flipBook->currentSpriteIndex(), 0) << "looped";
  flipBook->Stop();
  // About 0.3 s, long enough for three more sprites if Stop had not held the index.
  StepFrames(10, 32);
  EXPECT_EQ(flipBook->currentSpriteIndex(), 0) << "stopped where it was";
  EXPECT_FALSE(flipBook->IsPlaying());

  // A rate of 0 gives a sprite no duration; the widget has to get through these frames without
  // dividing by it.
  flipBook->framesPerSecond = 0;
  flipBook->Play();
  StepFrames(3);
  // Cleared while playing: the old index would point past the end of the list, so it has to drop
  // to -1.
  flipBook->spriteSet.clear();
  flipBook->framesPerSecond = 10;
  StepFrames(3);
  EXPECT_EQ(flipBook->currentSpriteIndex(), -1) << "nothing to show, nothing shown";
  flipBook->spriteSet = sprites;
  // With time running backwards the position turns negative, and the % operator in C++ keeps that
  // sign. The index has to be wrapped into range before it is used on the list.
  flipBook->sequenceTimeScale = -1.0f;
  StepFrames(8, 32);
  EXPECT_GE(flipBook->currentSpriteIndex(), 0) << "played backwards, never a negative index";
}

// The second case has no pop duration, so there is nothing to hide before a pop: the sun is at
// full scale and opaque from the start, and PlayPop leaves it so.
TEST_F(FeedbackWidgetsTest, SunPopsFromNearlyNothingWhileItsRaysTurnAgainstEachOther) {
  struct Case {
    float duration;
    float hiddenScale;  // before the pop
  } cases[] = {{0.3f, 0.01f}, {0.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    JapaneseSunPop* sun = nullptr;
    engine::CanvasGroup* group = nullptr;
    std::vector<engine::Image*> rays;
    {
      // The duration and the ray layers are set inside the scope because the starting scale and
      // alpha are derived from them when it closes.
      engine::BuildScope scope(world());
      GameObject* object = Object("Sun");
      group = object->AddComponent<engine::CanvasGroup>();
      sun = object->AddComponent<JapaneseSunPop>();
      sun->parentCanvasGroup = group;
      sun->popDuration = c.duration;
      for (int i = 0; i < 3; ++i) {
        rays.push_back(Object("Rays", object)->AddComponent<engine::Image>());
        sun->sunImages.push_back(rays.back());
      }
    }
    EXPECT_EQ(sun->transform().localScale().x, c.hiddenScale);
    EXPECT_EQ(group->alpha(), c.duration > 0 ? 0.0f : 1.0f);
    // The rays turn before any pop has been asked for, by 10 degrees in a second. Layers 0 and 2
    // reach 10, and layer 1 reaches -10, read back as 350.
    RunSeconds(1.0, 100);
    EXPECT_NEAR(rays[0]->transform().localEulerAngles().z, 10.0f, 0.1f);
    EXPECT_NEAR(rays[1]->transform().localEulerAngles().z, 350.0f, 0.1f)
        << "the odd layer turns the other way";
    EXPECT_NEAR(rays[2]->transform().localEulerAngles().z, 10.0f, 0.1f);
    sun->PlayPop();
    // The group becomes opaque at once; only the scale is animated.
    EXPECT_EQ(group->alpha(), 1.0f);
    // Half of the 0.3 s pop: 0.01 + 0.5 * (1 - 0.01) = 0.505.
    Step(c.duration > 0 ? 0.15 : 0.01);
    EXPECT_NEAR(sun->transform().localScale().x, c.duration > 0 ? 0.505f : 1.0f, 0.01f);
    RunSeconds(0.2, 100);
    // Compared exactly: the end of the pop has to write 1 itself and not stop at the last value on
    // the way there.
    EXPECT_EQ(sun->transform().localScale().x, 1.0f);
    EXPECT_FALSE(sun->isPopAnimationActive);
    sun->gameObject().SetActive(false);
  }
}

// The widget shows a picture by making it the main texture of the particle system's material. The
// test keeps that material and reads the texture after each burst.
TEST_F(FeedbackWidgetsTest, EmojiBurstsShowARandomPictureOfTheirKind) {
  auto happy = std::make_shared<engine::Texture>("happy", 2, 2),
       glad = std::make_shared<engine::Texture>("glad", 2, 2),
       sad = std::make_shared<engine::Texture>("sad", 2, 2);
  EmojiFeedbackWidget* emoji = nullptr;
  engine::ParticleSystem* particles = nullptr;
  auto material = std::make_shared<engine::Material>("UI/Particle");
  {
    engine::BuildScope scope(world());
    GameObject* object = Object("Emoji");
    particles = object->AddComponent<engine::ParticleSystem>();
    // Keeps the system silent at creation, so a running one shows that the widget started it.
    particles->playOnAwake = false;
    particles->material = material;
    emoji = object->AddComponent<EmojiFeedbackWidget>();
    emoji->positiveEmojis = {happy, glad};
    emoji->negativeEmojis = {sad};
  }
  EXPECT_FALSE(particles->isPlaying());
  std::set<const engine::Texture*> positives;
  // If the two pictures are drawn evenly, the chance that 40 bursts miss one of them is 2 / 2^40,
  // so the test does not fail by luck.
  for (int i = 0; i < 40; ++i) {
    emoji->PlayPositiveFeedback();
    EXPECT_TRUE(particles->isPlaying());
    positives.insert(material->mainTexture().get());
  }
  EXPECT_EQ(positives, (std::set<const engine::Texture*>{happy.get(), glad.get()})) << "both, and only those";
  const int64_t f = engine::Time::FrameCount();
  // The events are booked for the next two frames, and the two steps below take in both the press
  // and the release.
  input().KeyDown(AtFrame(f + 1), engine::KeyCode::L).KeyUp(AtFrame(f + 2), engine::KeyCode::L);
  StepFrames(2);
  EXPECT_EQ(material->mainTexture(), sad) << "L plays the negative burst";
  emoji->negativeEmojis.clear();
  // There is nothing to choose from, so the pick has to be skipped; the burst itself still plays.
  emoji->PlayNegativeFeedback();
  EXPECT_EQ(material->mainTexture(), sad) << "an empty list keeps the last picture";
  EXPECT_TRUE(particles->isPlaying());
}

}  // namespace
