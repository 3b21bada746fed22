/*
 * Mixes music and timed sound cues into a running recording. Initialization prepares a listener
 * with two sources, turns the cue text into loaded clips, starts the music and subscribes to scene
 * loads, in that order because the music needs its source. Each update then plays the cues that
 * are due through one source while the other carries the music. The late update fills references
 * that have become empty, and a scene load forces a full rebuild; both go through
 * PrepareEnvironment and leave the cue list and its played marks alone.
 */
#include "video_recording/audio/audio_player_component.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/audio_listener.h"
#include "engine/scene/audio_source.h"
#include "video_recording/creative_video_recording.h"

namespace Orvane::Creative::VideoRecording {
namespace {

// Used on all three axes as a position local to the recorder's object, so the distance counts from
// there.
constexpr float kFarAway = 10000.0f;

std::string_view Trim(std::string_view s) {
  const auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// Succeeds only when the whole text is a number: "1.5s" fails, and so does "3.0" for an integer.
// On such a failure out may already hold the leading part, so callers must not use it.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  // from_chars takes no leading "+"; the parse is locale-free either way.
  if (text.front() == '+') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// "Music/Calm" gives "Calm"; a name without a slash is returned whole.
std::string_view AssetName(std::string_view resourceName) {
  const size_t slash = resourceName.find_last_of('/');
  return slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1);
}

}  // namespace

std::vector<AudioPlayerComponent::Cue> AudioPlayerComponent::ParseCues(std::string_view text) {
  std::vector<Cue> cues;
  if (text.empty()) return cues;
  size_t number = 0;
  // The loop runs once more when start equals the size, so the text after a trailing bar counts as
  // an empty entry: "1_0|" gives one cue and one warning.
  for (size_t start = 0; start <= text.size(); ++number) {
    const size_t bar = std::min(text.find('|', start), text.size());
    const std::string_view entry = Trim(text.substr(start, bar - start));
    start = bar + 1;
    const size_t underscore = entry.find('_');
    Cue cue{0.0f, 0};
    // The first underscore splits the entry, so "1_2_3" fails on the index "2_3". The finite test
    // is needed because from_chars accepts "inf" and "nan". A negative index passes here and is
    // refused in ParseAudioData.
    const bool ok = underscore != std::string_view::npos &&
                    ParseWhole(Trim(entry.substr(0, underscore)), cue.time) && std::isfinite(cue.time) &&
                    cue.time >= 0.0f && ParseWhole(Trim(entry.substr(underscore + 1)), cue.index);
    if (ok) {
      cues.push_back(cue);
    } else {
      engine::Log::Warning(
          "AudioPlayerComponent: cue {} (\"{}\") is not of the form time_index; it is skipped", number,
          entry.substr(0, 64));
    }
  }
  return cues;
}

AudioPlayerComponent::~AudioPlayerComponent() {
  // The handler captures this, so it must be removed before the object goes. The world is null
  // when initialization stopped early and nothing was subscribed.
  if (_world) _world->SceneLoaded.Remove(_sceneLoaded);
}

void AudioPlayerComponent::OnInitialize() {
  const VideoRecordingSettings& settings = *Settings();
  // Leaving here means no cues, music or scene subscription, and turning the setting on later does
  // not make up for them.
  if (!settings.enableAudioPlayer) return;
  PrepareEnvironment(settings.audioPlayerMute3DGameAudio, false);
  ParseAudioData(settings.audioPlayerData);
  StartMusic();
  _world = &MonoHandler()->gameObject().world();
  _sceneLoaded = _world->SceneLoaded.Add([this](engine::Scene& scene) { SceneManager_OnSceneLoaded(scene); },
                                         MonoHandler());
}

void AudioPlayerComponent::OnUpdate() {
  if (!Settings()->enableAudioPlayer || !_audioListener) return;
  engine::AudioSource* source = _audioSource.get();
  if (!source) return;
  const double now = engine::Time::GameTime();
  // The whole list is checked because cues keep their text order, which need not be by time.
  // Several can start in one frame: if the first update comes at 10 s, cues at 2 s and 5 s play
  // together.
  for (AudioData& cue : _audioDatas) {
    if (cue.IsPlayed() || cue.PlayTime() > now) continue;
    source->PlayOneShot(cue.AudioClip());
    cue.SetPlayed();
  }
}

void AudioPlayerComponent::OnLateUpdate() {
  if (!Settings()->enableAudioPlayer) return;
  // Without force only the empty slots are filled. A music source replaced here stays silent,
  // since StartMusic runs only at initialization.
  if (!_audioListener || !_audioSource || !_musicSource)
    PrepareEnvironment(Settings()->audioPlayerMute3DGameAudio, false);
}

void AudioPlayerComponent::SceneManager_OnSceneLoaded(engine::Scene&) {
  PrepareEnvironment(Settings()->audioPlayerMute3DGameAudio, true);
}

void AudioPlayerComponent::PrepareEnvironment(bool mute3DGameAudio, bool forcePrepare) {
  if (forcePrepare) {
    // Our own listener object goes with its sources; a listener of the game is spared and only
    // loses the sources added to it.
    if (engine::GameObject* own = _createdListenerObject.get()) {
      // Destroying the object takes its listener and both sources with it, so they are not
      // destroyed one by one.
      engine::DestroyImmediate(own);
    } else {
      if (auto* s = _audioSource.get()) engine::DestroyImmediate(s);
      if (auto* s = _musicSource.get()) engine::DestroyImmediate(s);
    }
    _createdListenerObject.Reset();
    _audioListener.Reset();
    _audioSource.Reset();
    _musicSource.Reset();
  }
  if (!_audioListener) {
    engine::AudioListener* found = engine::AudioListener::active();
    // The mute setting matters only while no listener is held. Clearing found after the removal
    // leads into the branch that makes the distant one.
    if (found && mute3DGameAudio) {
      engine::DestroyImmediate(found);
      found = nullptr;
    }
    if (!found) {
      engine::GameObject* object =
          MonoHandler()->gameObject().world().CreateObject(kListenerObjectName, &MonoHandler()->gameObject());
      engine::Transform& t = object->transform();
      t.SetLocalPosition(engine::Vector3(kFarAway));
      t.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
      t.SetLocalScale(engine::Vector3(1.0f));
      found = object->AddComponent<engine::AudioListener>();
      _createdListenerObject = object;
    }
    _audioListener = found;
  }
  engine::GameObject& host = _audioListener->gameObject();
  for (auto* slot : {&_audioSource, &_musicSource}) {
    if (*slot) continue;
    auto* source = host.AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // Zero blend makes the sound flat, so the listener's distant position does not affect it.
    source->spatialBlend = 0.0f;
    *slot = source;
  }
}

// Clips are loaded here rather than when due, so a bad name is reported at the start and playing a
// cue needs no load.
void AudioPlayerComponent::ParseAudioData(std::string_view audioDataStr) {
  _audioDatas.clear();
  const std::vector<std::string>& clips = Settings()->audioPlayerSettings.audioClips;
  for (const Cue& cue : ParseCues(audioDataStr)) {
    if (cue.index < 0 || static_cast<size_t>(cue.index) >= clips.size()) {
      engine::Log::Warning(
          "AudioPlayerComponent: cue at {} s names clip {}, but there are {} clips; it is skipped", cue.time,
          cue.index, clips.size());
      continue;
    }
    auto clip = engine::AudioClip::Load(clips[static_cast<size_t>(cue.index)]);
    if (!clip) {
      engine::Log::Warning("AudioPlayerComponent: clip \"{}\" cannot be loaded; its cue at {} s is skipped",
                           clips[static_cast<size_t>(cue.index)], cue.time);
      continue;
    }
    _audioDatas.emplace_back(std::move(clip), cue.time);
  }
}

// Compares the enum's name with the last path part of each track, case included; the first match
// wins. Null means no name, no match or a failed load.
std::shared_ptr<const engine::AudioClip> AudioPlayerComponent::GetMusicAudioClip(MusicClip musicClip) const {
  const std::string_view name = ToString(musicClip);
  if (name.empty()) return nullptr;
  for (const std::string& track : Settings()->audioPlayerSettings.musicClips)
    if (AssetName(track) == name) return engine::AudioClip::Load(track);
  return nullptr;
}

void AudioPlayerComponent::StartMusic() {
  const VideoRecordingSettings& settings = *Settings();
  if (settings.audioPlayerMusic == MusicClip::None) return;
  auto clip = GetMusicAudioClip(settings.audioPlayerMusic);
  engine::AudioSource* music = _musicSource.get();
  // A failed load or a missing source ends here as well as an unknown name.
  if (!clip || !music) {
    engine::Log::Warning("AudioPlayerComponent: no music track named \"{}\"; no music plays",
                         ToString(settings.audioPlayerMusic));
    return;
  }
  music->clip = std::move(clip);
  music->loop = false;
  // The position is set after the clip it applies to and before Play, so the track is heard from
  // that point on; without looping it then plays once to its end.
  music->SetTime(settings.audioPlayerMusicPrewarm);
  music->Play();
}

}  // namespace Orvane::Creative::VideoRecording
