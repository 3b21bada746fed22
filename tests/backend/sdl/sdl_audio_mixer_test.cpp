// The shipped sounds through SDL's dummy audio driver.
#include "engine/backend/sdl/sdl_audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/data/resources.h"
#include "engine/scene/audio_clip.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

// Loads shipped sounds and plays them through the mixer in two ways. The fixture opens a live
// mixer on an SDL audio driver, where clips are loaded by resource name and started as numbered
// voices that can be queried and stopped. The last test opens an offline mixer instead, whose
// sound grows by Advance calls, so it can be measured sample by sample and written as a WAV file.
// In both, the resource root must be set before a clip is loaded.
class SdlAudioMixerTest : public testing::WorldTest {
 protected:
  static std::unique_ptr<SdlAudioMixer> Open() {
    // Must come before Open, which picks the driver. The final 0 keeps a driver already named in
    // the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return SdlAudioMixer::Open();
  }
  void SetUp() override {
    ASSERT_NE(mixer, nullptr);
    Resources::SetRoot(testing::AssetsDir());
  }
  // The initialiser runs before SetUp, which then stops the test if opening failed.
  std::unique_ptr<SdlAudioMixer> mixer = Open();
};

TEST_F(SdlAudioMixerTest, LoadsTheShippedClipsAndPlaysThem) {
  for (const char* name : {"Sounds/GreenLight", "Sounds/RedLight", "Sounds/Shot", "Sounds/PointCollect",
                           "Sounds/FailCry", "Sounds/Click"}) {
    SCOPED_TRACE(name);
    const auto clip = mixer->LoadClip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_GT(clip->length, 0.03f);
    EXPECT_LT(clip->length, 1.0f) << "effects stay short";
    // Compares the pointers, so a second load must hand back the same clip object.
    EXPECT_EQ(mixer->LoadClip(name), clip) << "loaded once";
  }
  const uint32_t voice = mixer->Start(mixer->LoadClip("Sounds/PointCollect"), {0.5f, 1.0f, true}, 0.2f);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  // The last argument of Start is the position to begin at, so the time reads at least 0.2
  // straight away.
  EXPECT_GE(mixer->Time(voice), 0.2f);
  mixer->StopVoice(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
}

TEST_F(SdlAudioMixerTest, MissingOrCodeMadeClipsPlayNothing) {
  EXPECT_EQ(mixer->LoadClip("Sounds/Boom"), nullptr);
  // A second request returns null again without adding another error.
  EXPECT_EQ(mixer->LoadClip("Sounds/Boom"), nullptr);
  EXPECT_EQ(log().Count(LogType::Error), 1u) << "a missing file is reported once";
  EXPECT_EQ(mixer->LoadClip("../secrets"), nullptr);
  // Voice 0 means that nothing was started.
  EXPECT_EQ(mixer->Start(nullptr, {}, 0), 0u);
  EXPECT_EQ(mixer->Start(AudioClip::Create("beep", 1.0f), {}, 0), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An offline mixer follows the frames' clock: each Advance adds exactly that much sound.
TEST(OfflineAudioMixerTest, MixesOneFrameOfSoundPerAdvanceAndWritesItAsWav) {
  testing::WorldHarness harness;
  Resources::SetRoot(testing::AssetsDir());
  auto mixer = SdlAudioMixer::OpenOffline(44100);
  const auto cue = mixer->LoadClip("VideoRecording/Audio/Pop");
  ASSERT_NE(cue, nullptr);
  // One Advance of 1/30 second adds 44100 / 30 = 1470 stereo frames, which is 2940 floats.
  mixer->Advance(1.0f / 30.0f);  // silence before the cue
  ASSERT_NE(mixer->Start(cue, {1.0f, 1.0f, false}, 0.0f), 0u);
  // Starts at 1 because the silent Advance was the first of the thirty.
  for (int frame = 1; frame < 30; ++frame) mixer->Advance(1.0f / 30.0f);
  const std::vector<float>& sound = mixer->recorded();
  EXPECT_NEAR(static_cast<double>(sound.size()), 2 * 44100.0, 2.0) << "one second of stereo frames";
  float before = 0, after = 0;
  // Left and right samples alternate, so the silent part is the first 2 * 1470 values; the size
  // check keeps a short recording from being read past its end.
  for (size_t i = 0; i < 2 * 1470 && i < sound.size(); ++i) before = std::max(before, std::abs(sound[i]));
  for (size_t i = 2 * 1470; i < sound.size(); ++i) after = std::max(after, std::abs(sound[i]));
  EXPECT_EQ(before, 0.0f);
  EXPECT_GT(after, 0.1f) << "the cue starts at the frame it was played in";

  const std::string path = (std::filesystem::temp_directory_path() / "offline_mixer_test.wav").string();
  ASSERT_TRUE(mixer->WriteRecordedWav(path));
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &data, &bytes), nullptr) << SDL_GetError();
  EXPECT_EQ(spec.freq, 44100);
  EXPECT_EQ(spec.channels, 2);
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  // Each float is stored as a 16-bit sample: 88200 values make 176400 bytes.
  EXPECT_EQ(bytes, sound.size() * 2);
  // SDL_LoadWAV allocated the buffer, so SDL has to free it.
  SDL_FreeWAV(data);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
