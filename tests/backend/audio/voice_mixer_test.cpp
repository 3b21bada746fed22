/*
 * Mixes clips through VoiceMixer without an audio device and checks the samples it writes. Clips
 * hold one constant value, so an output sample shows the gain directly. Clips and mixer both run
 * at 100 samples a second, so at pitch 1 a frame is one clip sample and 0.01 s. The tests move
 * playback on by mixing frames, then ask the mixer about a voice through the id Play returned,
 * where 0 means refused.
 */
#include "engine/backend/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const ClipSamples> Constant(float value, size_t samples, int rate = 100) {
  auto clip = std::make_shared<ClipSamples>();
  clip->sampleRate = rate;
  clip->samples.assign(samples, value);
  return clip;
}

std::vector<float> MixFrames(VoiceMixer& mixer, int frames) {
  // Left and right alternate, two floats a frame. The 99 filler is no value a test expects, so a
  // frame the mixer leaves unwritten shows up.
  std::vector<float> out(2 * frames, 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, OneShotPlaysItsLengthAtItsPitchThenFreesTheVoice) {
  struct Case {
    const char* name;
    float pitch, start;
    int audibleFrames;
  };
  // Audible frames are the samples left divided by the pitch: 10 / 2 = 5, 10 / 0.5 = 20, and a
  // start at 0.04 s skips 4 samples and leaves 6. A NaN start plays from the beginning.
  const Case cases[] = {{"normal", 1.0f, 0.0f, 10},
                        {"double pitch", 2.0f, 0.0f, 5},
                        {"half pitch", 0.5f, 0.0f, 20},
                        {"started 0.04 s in", 1.0f, 0.04f, 6},
                        {"started past the end", 1.0f, 5.0f, 0},
                        {"nan start", 1.0f, NAN, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceMixer mixer(100);
    const auto id = mixer.Play(Constant(0.5f, 10), 0.8f, c.pitch, false, c.start);
    ASSERT_NE(id, 0u);
    const auto out = MixFrames(mixer, 30);
    for (int f = 0; f < 30; ++f) {
      // With 0 audible frames this compares with -1 and skips nothing, so all 30 frames must be
      // silent.
      if (f == c.audibleFrames - 1) continue;  // the last frame fades into the silence after it
      EXPECT_NEAR(out[2 * f], f < c.audibleFrames ? 0.4f : 0.0f, 1e-5f) << "frame " << f;
      EXPECT_EQ(out[2 * f + 1], out[2 * f]);
    }
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.playingCount(), 0);
  }
}

TEST(VoiceMixer, LoopKeepsTimeAndPlaysUntilStopped) {
  VoiceMixer mixer(100);
  const auto id = mixer.Play(Constant(0.25f, 4), 1.0f, 1.0f, true);
  MixFrames(mixer, 2);
  EXPECT_NEAR(mixer.Time(id), 0.02f, 1e-6f);
  // 2 + 49 = 51 samples, and 51 mod 4 = 3, so the loop stands at 0.03 s.
  const auto out = MixFrames(mixer, 49);
  EXPECT_NEAR(out[2 * 48], 0.25f, 1e-5f);
  EXPECT_NEAR(mixer.Time(id), 0.03f, 1e-6f) << "51 samples into a 4-sample loop";
  mixer.SetTime(id, 0.01f);
  EXPECT_NEAR(mixer.Time(id), 0.01f, 1e-6f);
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(mixer.Time(id), 0.0f);
  EXPECT_EQ(MixFrames(mixer, 3), std::vector<float>(6, 0.0f));
}

TEST(VoiceMixer, GainChangesAndTheSumIsClipped) {
  VoiceMixer mixer(100);
  const auto id = mixer.Play(Constant(0.5f, 100), 1.0f, 1.0f, false);
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.5f, 1e-6f);
  mixer.Set(id, 0.5f, 1.0f, false);
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.25f, 1e-6f);
  // Four full-scale voices on top of the first sum to more than 4, which must come out as exactly
  // 1.
  for (int i = 0; i < 4; ++i) mixer.Play(Constant(1.0f, 100), 1.0f, 1.0f, false);
  EXPECT_EQ(MixFrames(mixer, 1)[0], 1.0f);
}

TEST(VoiceMixer, RefusesEmptyClipsAndAFullTable) {
  VoiceMixer mixer(100);
  EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.Play(Constant(0.1f, 0), 1, 1, false), 0u);
  for (int i = 0; i < VoiceMixer::kMaxVoices; ++i)
    ASSERT_NE(mixer.Play(Constant(0.01f, 10), 1, 1, false), 0u);
  // With every slot taken, Play refuses the new sound.
  EXPECT_EQ(mixer.Play(Constant(0.01f, 10), 1, 1, false), 0u);
  // A voice that ends frees its slot for the next sound.
  MixFrames(mixer, 20);
  EXPECT_NE(mixer.Play(Constant(0.01f, 10), 1, 1, false), 0u);
}

}  // namespace
}  // namespace engine
