#pragma once
// Plays a music track and timed sound cues over a recording, and can silence the game's
// positional sound. The cue list ("Audio Data") is "time_index|time_index|…": seconds of game
// time since the app started ("." decimals, whatever the locale) and a zero-based index into
// the settings' audio clips; spaces around entries and parts are ignored. A malformed entry (an
// empty one from a trailing "|" too) or an index outside the clips is skipped with a warning,
// and the others still play. Each cue plays once, at the first frame its time has come.
//
// The sources sit on the listener's object. With muting on, the scene's listener is removed and
// a new one is made far from every game sound ("Audio Player" under the recorder), so positional
// game sounds fall silent while the flat music and cues stay audible. After a scene load the
// sources are rebuilt (the music is not restarted); a listener of the game is spared.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/audio_clip.h"
#include "engine/scene/audio_listener.h"
#include "engine/scene/audio_source.h"
#include "video_recording/component_base.h"
#include "video_recording/recording_enums.h"

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace Orvane::Creative::VideoRecording {

class AudioPlayerComponent : public ComponentBase {
 public:
  using MusicClip = VideoRecording::MusicClip;
  static constexpr const char* kListenerObjectName = "Audio Player";

  class AudioData {
   public:
    AudioData(std::shared_ptr<const engine::AudioClip> audioClip, float playTime)
        : _audioClip(std::move(audioClip)), _playTime(playTime) {}
    const std::shared_ptr<const engine::AudioClip>& AudioClip() const { return _audioClip; }
    float PlayTime() const { return _playTime; }
    bool IsPlayed() const { return _isPlayed; }
    void SetPlayed() { _isPlayed = true; }

   private:
    std::shared_ptr<const engine::AudioClip> _audioClip;
    float _playTime;
    bool _isPlayed = false;
  };

  // A cue of the text: its time and clip index, before the clip is looked up.
  struct Cue {
    float time;
    int index;
  };
  // Parses a cue list; malformed entries are reported through the warning text and skipped.
  static std::vector<Cue> ParseCues(std::string_view text);

  ~AudioPlayerComponent() override;
  void OnInitialize() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  const std::vector<AudioData>& audioDatas() const { return _audioDatas; }
  engine::AudioListener* audioListener() const { return _audioListener.get(); }
  engine::AudioSource* audioSource() const { return _audioSource.get(); }
  engine::AudioSource* musicSource() const { return _musicSource.get(); }

 private:
  void PrepareEnvironment(bool mute3DGameAudio, bool forcePrepare);
  void ParseAudioData(std::string_view audioDataStr);
  void StartMusic();
  std::shared_ptr<const engine::AudioClip> GetMusicAudioClip(MusicClip musicClip) const;
  void SceneManager_OnSceneLoaded(engine::Scene& scene);

  engine::Ref<engine::AudioListener> _audioListener;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<engine::AudioSource> _musicSource;
  engine::Ref<engine::GameObject> _createdListenerObject;  // the "Audio Player" object, when made here
  std::vector<AudioData> _audioDatas;
  engine::World* _world = nullptr;
  engine::SubscriptionToken _sceneLoaded = 0;
};

}  // namespace Orvane::Creative::VideoRecording
