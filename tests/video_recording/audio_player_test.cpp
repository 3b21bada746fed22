/*
 * Tests how the recorder's audio feature reads its cue text, plays cues and music, and settles on
 * a listener. The parse tests hand strings straight to ParseCues. The others go through Start,
 * which writes the settings, makes the recorder and steps one frame, and they then inspect the
 * component, the log and the mixer as game time moves on. A camera or listener that the feature
 * should find has to exist before Start is called.
 */
#include <gtest/gtest.h>

#include "engine/scene/audio_listener.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "tests/support/comma_locale.h"
#include "tests/video_recording/recorder_fixture.h"
#include "video_recording/audio/audio_player_component.h"

namespace Orvane::Creative::VideoRecording::testing {
namespace {

using nlohmann::json;
using Cue = AudioPlayerComponent::Cue;

TEST(AudioCueParseTest, EntriesParseWithSpacesAndBadOnesAreSkipped) {
  // An entry is a time and a clip index joined by an underscore, and a bad entry drops out without
  // harming its neighbours. The sixth text fails in six ways: bad time, bad index, no underscore,
  // two underscores, no time, no index. In the seventh, the plus sign and the exponent are
  // accepted, 1e1 being 10, but the negative time is refused.
  const struct {
    const char* text;
    std::vector<std::pair<float, int>> cues;
  } cases[] = {
      {"", {}},
      {"1.5_0|4_2", {{1.5f, 0}, {4.0f, 2}}},
      {"  2_1 |  0.5 _ 0  ", {{2.0f, 1}, {0.5f, 0}}},
      {"1_0|", {{1.0f, 0}}},  // the empty entry after the bar is skipped
      {"1,5_0|2_1", {{2.0f, 1}}},
      {"x_1|3_y|3|3_1_2|_1|2_", {}},
      {"+1_0|-1_1|1e1_2", {{1.0f, 0}, {10.0f, 2}}},
      {"0.25_-1", {{0.25f, -1}}},  // parsed; the clip lookup refuses it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::pair<float, int>> got;
    for (const Cue& cue : AudioPlayerComponent::ParseCues(c.text)) got.emplace_back(cue.time, cue.index);
    EXPECT_EQ(got, c.cues);
  }
}

TEST(AudioCueParseTest, TimesIgnoreTheLocale) {
  std::vector<Cue> cues;
  {
    const engine::testing::ScopedCommaLocale comma;
    // Without a comma locale in force, a parser that follows the locale would pass too, so the
    // test stops here.
    ASSERT_TRUE(comma.active()) << comma.error();
    cues = AudioPlayerComponent::ParseCues("1.5_0");
  }
  ASSERT_EQ(cues.size(), 1u);
  EXPECT_FLOAT_EQ(cues[0].time, 1.5f);
}

class AudioPlayerTest : public RecorderTest {
 protected:
  AudioPlayerComponent* Start(json fields) {
    // Start({}) passes a null json, which becomes an object at this first key.
    fields["enableAudioPlayer"] = true;
    // The settings come first because the recorder looks for them while it is being made; the step
    // then starts its features.
    WriteSettings(fields);
    MakeRecorder();
    Step();
    return Feature<AudioPlayerComponent>(3);
  }
  std::vector<bool> Played(const AudioPlayerComponent& audio) {
    std::vector<bool> out;
    for (const auto& cue : audio.audioDatas()) out.push_back(cue.IsPlayed());
    return out;
  }
};

TEST_F(AudioPlayerTest, CuesPlayOnceEachAtTheirGameTimeInTextOrder) {
  // The waits end 0.45, 0.55, 1.05 and 2.05 seconds after the first frame, just short of a cue or
  // just past one. The cues keep their written order of 2, 0.5 and 1, so the middle flag turns
  // true first, then the last, then the front one.
  AudioPlayerComponent* audio = Start({{"audioPlayerData", "  2_1 | 0.5_0 | 9_7 | 1_2"}});
  ASSERT_NE(audio, nullptr);
  ASSERT_EQ(audio->audioDatas().size(), 3u);  // the cue naming clip 7 is skipped
  EXPECT_TRUE(log().ContainsSubstring("names clip 7"));
  EXPECT_EQ(audio->audioDatas()[0].AudioClip()->name, "Sounds/Cue1");
  EXPECT_EQ(audio->audioDatas()[1].AudioClip()->name, "Sounds/Cue0");
  RunSeconds(0.45);
  EXPECT_EQ(Played(*audio), (std::vector<bool>{false, false, false}));
  RunSeconds(0.1);
  EXPECT_EQ(Played(*audio), (std::vector<bool>{false, true, false}));
  RunSeconds(0.5);
  EXPECT_EQ(Played(*audio), (std::vector<bool>{false, true, true}));
  RunSeconds(1.0);
  EXPECT_EQ(Played(*audio), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(harness.mixer().playingCount(), 1);  // one-second clips: only the last still sounds
}

TEST_F(AudioPlayerTest, CuesWhoseTimeHasPassedPlayTogetherOnTheFirstFrame) {
  // Cue times are measured in game time, not from the recorder's start, so the cues at 1 and 2 are
  // already due when it appears.
  RunSeconds(3.0);
  AudioPlayerComponent* audio = Start({{"audioPlayerData", "1_0|2_1|5_2"}});
  Step();
  EXPECT_EQ(Played(*audio), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(harness.mixer().playingCount(), 2);
}

TEST_F(AudioPlayerTest, MutingReplacesTheGameListenerWithOneFarAway) {
  engine::GameObject* camera = world().CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<engine::AudioListener>();
  engine::GameObject* guard = world().CreateObject("Guard");
  auto* shot = guard->AddComponent<engine::AudioSource>();
  // Fully spatial with a reach of 50, so a listener 10000 units out on each axis silences it,
  // while the music must stay audible.
  shot->spatialBlend = 1.0f;
  shot->maxDistance = 50.0f;
  AudioPlayerComponent* audio =
      Start({{"audioPlayerMute3DGameAudio", true}, {"audioPlayerMusic", "Happy_1"}});
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(camera->GetComponent<engine::AudioListener>(), nullptr);
  ASSERT_NE(audio->audioListener(), nullptr);
  EXPECT_EQ(engine::AudioListener::active(), audio->audioListener());
  EXPECT_EQ(audio->audioListener()->gameObject().name(), AudioPlayerComponent::kListenerObjectName);
  EXPECT_EQ(audio->audioListener()->gameObject().transform().position(), engine::Vector3(10000.0f));
  EXPECT_EQ(shot->CurrentGain(), 0.0f);
  ASSERT_NE(audio->musicSource(), nullptr);
  EXPECT_TRUE(audio->musicSource()->isPlaying());
  EXPECT_EQ(audio->musicSource()->clip->name, "Music/Happy_1");
  EXPECT_GT(audio->musicSource()->CurrentGain(), 0.0f);
}

TEST_F(AudioPlayerTest, WithoutMutingTheGameListenerCarriesTheSourcesAndSurvivesASceneLoad) {
  engine::GameObject* camera = world().CreateObject("Main Camera");
  auto* listener = camera->AddComponent<engine::AudioListener>();
  AudioPlayerComponent* audio = Start({{"audioPlayerMusic", "Chase"}, {"audioPlayerMusicPrewarm", 0.5}});
  EXPECT_EQ(audio->audioListener(), listener);
  EXPECT_EQ(audio->audioSource()->gameObject().name(), "Main Camera");
  // The prewarm makes the track begin half a second in.
  EXPECT_NEAR(audio->musicSource()->time(), 0.5f, 1e-3);
  // Keeps the camera through the load. The feature must go on with the same listener and its two
  // sources, one for cues and one for music, without adding more.
  engine::DontDestroyOnLoad(camera);
  world().LoadScene("Next", [](engine::Scene&) {});
  Step();
  EXPECT_EQ(camera->GetComponent<engine::AudioListener>(), listener);
  EXPECT_EQ(audio->audioListener(), listener);
  EXPECT_EQ(camera->GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(AudioPlayerTest, AMusicNameWithoutATrackPlaysNothing) {
  AudioPlayerComponent* audio = Start({{"audioPlayerMusic", "Fight"}});
  // The source is made even when no track is found; the miss shows as a single warning with the
  // name.
  ASSERT_NE(audio->musicSource(), nullptr);
  EXPECT_FALSE(audio->musicSource()->isPlaying());
  EXPECT_EQ(log().Count(engine::LogType::Warning), 1u);
  EXPECT_TRUE(log().ContainsSubstring("\"Fight\""));
}

TEST_F(AudioPlayerTest, ALostListenerIsRebuiltLateInTheFrame) {
  AudioPlayerComponent* audio = Start({});
  ASSERT_NE(audio->audioListener(), nullptr);
  // Takes the listener's object away between frames; one step must bring back the listener and
  // both sources.
  engine::DestroyImmediate(&audio->audioListener()->gameObject());
  Step();
  ASSERT_NE(audio->audioListener(), nullptr);
  EXPECT_NE(audio->audioSource(), nullptr);
  EXPECT_NE(audio->musicSource(), nullptr);
}

}  // namespace
}  // namespace Orvane::Creative::VideoRecording::testing
