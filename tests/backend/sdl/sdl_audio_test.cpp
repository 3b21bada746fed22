// The shipped sounds through SDL's dummy audio driver.
#include "engine/backend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

// Loads WAV clips by full path and plays them on an SDL audio driver, checking their sample rate,
// length and loudness. Each test names the dummy driver in the environment before opening the
// audio, then passes loaded clips to Play, whose id serves IsPlaying and Stop.
constexpr const char* kSounds = REDLIGHT_SOURCE_DIR "/assets/sounds/";

TEST(SdlAudio, LoadsTheShippedClipsAndPlaysThem) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = SdlAudio::Open();
  ASSERT_NE(audio, nullptr);
  for (const char* name : {"GreenLight", "RedLight", "Shot", "Win", "Lose", "Click"}) {
    SCOPED_TRACE(name);
    const auto clip = audio->LoadClip(std::string(kSounds) + name + ".wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_GT(clip->seconds(), 0.03);
    EXPECT_LT(clip->seconds(), 1.0) << "effects stay short";
    float peak = 0;
    // Takes the largest swing in either direction; it must be loud enough to hear yet stay within
    // the float range of -1 to 1.
    for (float s : clip->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 1.0f);
  }
  const auto id = audio->Play(audio->LoadClip(std::string(kSounds) + "Win.wav"), 1, 1, false);
  EXPECT_TRUE(audio->IsPlaying(id));
  audio->Stop(id);
  EXPECT_FALSE(audio->IsPlaying(id));
}

TEST(SdlAudio, MissingClipIsLoggedOnceAndReadsAsNull) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto audio = SdlAudio::Open();
  ASSERT_NE(audio, nullptr);
  // Installed before the loads, so it counts the error of the first and would catch a repeat from
  // the second.
  CapturingLogSink log;
  EXPECT_EQ(audio->LoadClip("/nonexistent/Boom.wav"), nullptr);
  EXPECT_EQ(audio->LoadClip("/nonexistent/Boom.wav"), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 1u);
  // A null clip starts nothing and gives id 0.
  EXPECT_EQ(audio->Play(nullptr, 1, 1, false), 0u);
}

}  // namespace
}  // namespace engine
