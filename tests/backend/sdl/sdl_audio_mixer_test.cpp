// The shipped sounds through SDL's dummy audio driver.
#include "engine/backend/sdl/sdl_audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/data/resources.h"
#include "engine/scene/audio_clip.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_test.h"

namespace engine {
namespace {

class SdlAudioMixerTest : public testing::WorldTest {
 protected:
  static std::unique_ptr<SdlAudioMixer> Open() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return SdlAudioMixer::Open();
  }
  void SetUp() override {
    ASSERT_NE(mixer, nullptr);
    Resources::SetRoot(testing::AssetsDir());
  }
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
    EXPECT_EQ(mixer->LoadClip(name), clip) << "loaded once";
  }
  const uint32_t voice = mixer->Start(mixer->LoadClip("Sounds/PointCollect"), {0.5f, 1.0f, true}, 0.2f);
  ASSERT_NE(voice, 0u);
  EXPECT_TRUE(mixer->IsPlaying(voice));
  EXPECT_GE(mixer->Time(voice), 0.2f);
  mixer->StopVoice(voice);
  EXPECT_FALSE(mixer->IsPlaying(voice));
}

TEST_F(SdlAudioMixerTest, MissingOrCodeMadeClipsPlayNothing) {
  EXPECT_EQ(mixer->LoadClip("Sounds/Boom"), nullptr);
  EXPECT_EQ(mixer->LoadClip("Sounds/Boom"), nullptr);
  EXPECT_EQ(log().Count(LogType::Error), 1u) << "a missing file is reported once";
  EXPECT_EQ(mixer->LoadClip("../secrets"), nullptr);
  EXPECT_EQ(mixer->Start(nullptr, {}, 0), 0u);
  EXPECT_EQ(mixer->Start(AudioClip::Create("beep", 1.0f), {}, 0), 0u);
}

}  // namespace
}  // namespace engine
