/*
 * Checks how loud a source is heard and how long it keeps playing, through the voice settings that
 * reach the harness mixer. The fixture puts a listener and a source with a half-second clip into a
 * new world; a test then changes the source, steps frames and reads back the gain or the number of
 * playing voices. The fall-off curves are checked apart from this, as plain arithmetic without a
 * world.
 */
#include "engine/scene/audio_source.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene/audio_listener.h"
#include "engine/scene/audio_mixer.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// With min 2 and max 20 the logarithmic curve is min / distance, so 8 gives 2 / 8 = 0.25, and it
// drops from 0.1 straight to 0 past max. The linear curve is (max - distance) / (max - min), so 11
// gives 9 / 18 = 0.5.
TEST(AudioFallOff, FollowsTheDocumentedCurves) {
  struct Case {
    const char* name;
    float distance;
    AudioRolloffMode mode;
    float expected;
  } cases[] = {
      {"log inside min", 0.5f, AudioRolloffMode::Logarithmic, 1.0f},
      {"log at 4 min", 8.0f, AudioRolloffMode::Logarithmic, 0.25f},
      {"log at max", 20.0f, AudioRolloffMode::Logarithmic, 0.1f},
      {"log beyond max", 20.5f, AudioRolloffMode::Logarithmic, 0.0f},
      {"linear at min", 2.0f, AudioRolloffMode::Linear, 1.0f},
      {"linear halfway", 11.0f, AudioRolloffMode::Linear, 0.5f},
      {"linear at max", 20.0f, AudioRolloffMode::Linear, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(AudioSource::Attenuation(c.distance, 2.0f, 20.0f, c.mode), c.expected, 1e-6f);
  }
}

class AudioSourceTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    listener = world().CreateObject("listener")->AddComponent<AudioListener>();
    harness.mixer().DefineClip("Sounds/Shot", 0.5f);
    source = world().CreateObject("source")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("Sounds/Shot");
  }
  // Steps a frame before reading, so a call also moves playback on. A missing voice 1 gives -1,
  // which keeps it apart from a voice that is there but silent at 0.
  float Gain() {
    Step();
    const VoiceSettings* s = harness.mixer().Settings(1);
    return s ? s->gain : -1.0f;
  }

  AudioListener* listener = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PositionalSoundFadesWithDistanceToTheActiveListener) {
  source->spatialBlend = 1.0f;
  source->minDistance = 1.0f;
  source->volume = 0.8f;
  source->loop = true;
  source->Play();
  EXPECT_NEAR(Gain(), 0.8f, 1e-6f);
  source->transform().SetPosition({4, 0, 0});
  // Min distance 1 over distance 4 is 0.25, times the volume 0.8.
  EXPECT_NEAR(Gain(), 0.2f, 1e-6f);
  source->spatialBlend = 0.5f;  // half flat, half positional
  EXPECT_NEAR(Gain(), 0.8f * (0.5f + 0.5f * 0.25f), 1e-6f);
  // A listener far away (enabled last, so active) silences the positional half only.
  world().CreateObject("far")->AddComponent<AudioListener>()->transform().SetPosition({10000, 0, 0});
  EXPECT_NEAR(Gain(), 0.4f, 1e-6f);
  AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(Gain(), 0.2f, 1e-6f);
}

TEST_F(AudioSourceTest, PlaybackEndsAfterTheClipAtItsPitchUnlessLooping) {
  struct Case {
    const char* name;
    float pitch;
    bool loop;
    int framesPlaying;  // at 60 fps
  } cases[] = {{"normal", 1.0f, false, 30}, {"double pitch", 2.0f, false, 15}, {"looping", 1.0f, true, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source->pitch = c.pitch;
    source->loop = c.loop;
    source->Play();
    int frames = 0;
    // The looping case does not end by itself: the limit of 1000 frames stops the loop and is its
    // expected count.
    while (source->isPlaying() && frames < 1000) {
      Step();
      ++frames;
    }
    EXPECT_NEAR(frames, c.framesPlaying, 1);
    source->Stop();
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopOrDisablingEndsEverything) {
  source->Play();
  source->PlayOneShot(AudioClip::Create("Sounds/Long", 3.0f), 0.5f);
  EXPECT_EQ(harness.mixer().playingCount(), 2);
  // At 60 fps this is about 0.67 s, past the 0.5 s clip but well short of the 3 s one-shot.
  StepFrames(40);  // the clip ended, the one-shot goes on
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(harness.mixer().playingCount(), 1);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_EQ(harness.mixer().playingCount(), 0);
}

TEST_F(AudioSourceTest, WithoutAListenerNothingIsHeardAndTimeSeeks) {
  DestroyImmediate(&listener->gameObject());
  source->SetTime(0.25f);  // where the next Play starts
  source->Play();
  EXPECT_NEAR(source->time(), 0.25f, 1e-6f);
  // Zero rather than -1 shows that the voice exists and is merely silent.
  EXPECT_EQ(Gain(), 0.0f);
  source->SetTime(0.4f);
  // Seven frames add about 0.117 s to the 0.4 s just set.
  StepFrames(7);  // past 0.5 s
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
