#include "engine/backend/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::shared_ptr<const AudioClipData> Constant(float value, size_t samples, int rate = 100) {
  auto clip = std::make_shared<AudioClipData>();
  clip->sampleRate = rate;
  clip->samples.assign(samples, value);
  return clip;
}

std::vector<float> MixFrames(VoiceMixer& mixer, int frames) {
  std::vector<float> out(2 * frames, 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(VoiceMixer, OneShotPlaysItsLengthThenFreesTheVoice) {
  struct Case {
    const char* name;
    float pitch;
    int audibleFrames;
  };
  for (const Case c : {Case{"normal", 1.0f, 10}, Case{"double pitch", 2.0f, 5}, Case{"half pitch", 0.5f, 20}}) {
    SCOPED_TRACE(c.name);
    VoiceMixer mixer(100);
    const auto id = mixer.Play(Constant(0.5f, 10), 1.0f, c.pitch, false);
    ASSERT_NE(id, 0u);
    const auto out = MixFrames(mixer, 30);
    for (int f = 0; f < 30; ++f) {
      if (f == c.audibleFrames - 1) continue;  // the last frame fades into the silence after it
      // Centred constant-power pan: each side carries the sample at full volume.
      EXPECT_NEAR(out[2 * f], f < c.audibleFrames ? 0.5f : 0.0f, 1e-5f) << "frame " << f;
      EXPECT_NEAR(out[2 * f + 1], out[2 * f], 1e-6f);
    }
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(mixer.playingCount(), 0);
  }
}

TEST(VoiceMixer, LoopKeepsPlayingUntilStopped) {
  VoiceMixer mixer(100);
  const auto id = mixer.Play(Constant(0.25f, 4), 1.0f, 1.0f, true);
  const auto out = MixFrames(mixer, 50);
  EXPECT_NEAR(out[2 * 49], 0.25f, 1e-5f);
  EXPECT_TRUE(mixer.IsPlaying(id));
  mixer.Stop(id);
  EXPECT_FALSE(mixer.IsPlaying(id));
  EXPECT_EQ(MixFrames(mixer, 3), std::vector<float>(6, 0.0f));
}

TEST(VoiceMixer, PanVolumeAndClipping) {
  VoiceMixer mixer(100);
  const auto left = mixer.Play(Constant(0.5f, 100), 1.0f, 1.0f, false, -1.0f);
  auto out = MixFrames(mixer, 1);
  EXPECT_NEAR(out[0], 0.5f * 1.41421356f, 1e-5f);
  EXPECT_NEAR(out[1], 0.0f, 1e-6f);
  mixer.Set(left, 0.5f, 1.0f, 1.0f);
  out = MixFrames(mixer, 1);
  EXPECT_NEAR(out[0], 0.0f, 1e-6f);
  EXPECT_NEAR(out[1], 0.25f * 1.41421356f, 1e-5f);
  for (int i = 0; i < 4; ++i) mixer.Play(Constant(1.0f, 100), 1.0f, 1.0f, false);
  out = MixFrames(mixer, 1);
  EXPECT_EQ(out[0], 1.0f) << "the sum is clipped";
}

TEST(VoiceMixer, RefusesEmptyClipsAndAFullTable) {
  VoiceMixer mixer(100);
  EXPECT_EQ(mixer.Play(nullptr, 1, 1, false), 0u);
  EXPECT_EQ(mixer.Play(Constant(0.1f, 0), 1, 1, false), 0u);
  for (int i = 0; i < VoiceMixer::kMaxVoices; ++i) ASSERT_NE(mixer.Play(Constant(0.01f, 10), 1, 1, false), 0u);
  EXPECT_EQ(mixer.Play(Constant(0.01f, 10), 1, 1, false), 0u);
  // A voice that ends frees its slot for the next sound.
  MixFrames(mixer, 20);
  EXPECT_NE(mixer.Play(Constant(0.01f, 10), 1, 1, false), 0u);
}

TEST(PositionalMix, FallsOffWithDistanceAndPansAlongTheListenersRight) {
  struct Case {
    const char* name;
    Vector3 source;
    float gain, pan;
  };
  const Case cases[] = {
      {"inside min distance", {0, 0, 0.5f}, 1.0f, 0.0f},
      {"twice min distance ahead", {0, 0, 2}, 0.5f, 0.0f},
      {"right", {4, 0, 0}, 0.25f, 1.0f},
      {"left", {-1, 0, 0}, 1.0f, -1.0f},
      {"beyond max distance", {0, 0, 60}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PositionalMix mix = ComputePositionalMix({0, 0, 0}, {1, 0, 0}, c.source, 1.0f, 50.0f);
    EXPECT_NEAR(mix.gain, c.gain, 1e-6f);
    EXPECT_NEAR(mix.pan, c.pan, 1e-6f);
  }
}

}  // namespace
}  // namespace engine
