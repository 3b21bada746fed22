/*
 * Checks the sound player that alternates requests between two audio sources, raises the pitch
 * with the combo count and keeps its on/off setting in the player preferences. The fixture puts
 * both sources and the manager on one object and registers a single sound. A test that needs a
 * stored setting writes it before building the manager. The last test covers the serializable
 * dictionary type, which turns paired key and value lists into a map and back.
 */
#include "game/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/data/player_prefs.h"
#include "engine/scene/audio_clip.h"
#include "engine/scene/audio_source.h"
#include "game/player_pref_keys.h"
#include "tests/support/world_test.h"

namespace {

using Type = AudioManager::AudioType;

class AudioManagerTest : public engine::testing::WorldTest {
 protected:
  AudioManager& Make() {
    engine::GameObject* object = world().CreateObject("AudioManager");
    first = object->AddComponent<engine::AudioSource>();
    second = object->AddComponent<engine::AudioSource>();
    first->playOnAwake = second->playOnAwake = false;
    audio = object->AddComponent<AudioManager>();
    audio->audioSource = first;
    audio->audioSource2 = second;
    audio->comboPitchIncrease = 0.1f;
    audio->audiosNew.Add(Type::PointCollect, {engine::AudioClip::Create("Point", 0.5f), 0.7f, 1.0f});
    return *audio;
  }
  AudioManager* audio = nullptr;
  engine::AudioSource* first = nullptr;
  engine::AudioSource* second = nullptr;
};

TEST_F(AudioManagerTest, CreationStoresTheSoundSettingOnFirstLaunch) {
  Make();
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_TRUE(audio->Enabled());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsSoundEnabled, -1), 1);
}

TEST_F(AudioManagerTest, StoredValuesOtherThanOneMeanSoundOff) {
  // Only 1 reads as on. 2 and -1 would pass a plain nonzero test, yet they count as off.
  for (int stored : {0, 2, -1}) {
    SCOPED_TRACE(stored);
    engine::PlayerPrefs::SetInt(PlayerPrefKeys::IsSoundEnabled, stored);
    EXPECT_FALSE(Make().Enabled());
  }
}

TEST_F(AudioManagerTest, RequestsAlternatePlayersAndRaiseThePitchPerCombo) {
  Make();
  audio->RequestAudio(Type::PointCollect, 3);
  // Base pitch 1.0 plus 3 combos of 0.1 each gives 1.3.
  EXPECT_FLOAT_EQ(first->pitch, 1.3f);
  EXPECT_FLOAT_EQ(first->volume, 0.7f);
  EXPECT_EQ(first->clip->name, "Point");
  EXPECT_EQ(audio->nextPlayerIndex(), 1);
  audio->RequestAudio(Type::PointCollect, 0);
  EXPECT_FLOAT_EQ(second->pitch, 1.0f);
  EXPECT_EQ(audio->nextPlayerIndex(), 0);
  // The third request returns to the first source, and its pitch is worked out afresh from the
  // base: 1.1, not the earlier 1.3 raised again.
  audio->RequestAudio(Type::PointCollect, 1);
  EXPECT_FLOAT_EQ(first->pitch, 1.1f);
  EXPECT_EQ(audio->nextPlayerIndex(), 1);
}

TEST_F(AudioManagerTest, SoundOffOrAMissingTypeTouchesNothing) {
  Make();
  audio->RequestAudio(Type::Gayser, 0);
  EXPECT_TRUE(log().ContainsSubstring("no sound is set for Gayser"));
  EXPECT_EQ(audio->nextPlayerIndex(), 0);
  audio->AudioEnabled(false);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefKeys::IsSoundEnabled, -1), 0);
  audio->RequestAudio(Type::PointCollect, 5);
  // Neither the unregistered type nor the request made with sound off reached a source or used up
  // a turn.
  EXPECT_EQ(first->clip, nullptr);
  EXPECT_EQ(audio->nextPlayerIndex(), 0);
}

TEST(AudioDictionary, RefillsPairwiseUpToTheShorterListWithLaterKeysWinning) {
  SerializableDictionary<int, int> d;
  d.keys = {1, 2, 1, 3};
  d.values = {10, 20, 30};
  // The pairs are (1, 10), (2, 20) and (1, 30). The second 1 replaces 10 with 30, and key 3 has no
  // partner, so it is dropped.
  d.OnAfterDeserialize();
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(*d.Find(1), 30);
  EXPECT_EQ(d.Find(3), nullptr);
  // Writing back rebuilds both lists from the map, so the repeated and the unpaired key disappear
  // from them.
  d.OnBeforeSerialize();
  EXPECT_EQ(d.keys, (std::vector<int>{1, 2}));
  EXPECT_EQ(d.values, (std::vector<int>{30, 20}));
}

}  // namespace
