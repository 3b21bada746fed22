#pragma once
// An audio mixer for tests: silent, but it remembers the name of every clip started, in order.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/audio_clip.h"
#include "engine/scene/audio_mixer.h"

namespace engine::testing {

class RecordingMixer : public NullMixer {
 public:
  uint32_t Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings, float time) override {
    started.push_back(clip ? clip->name : "");
    return NullMixer::Start(std::move(clip), settings, time);
  }
  // How many times the clip of this name was started.
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& s : started) n += s == name;
    return n;
  }
  std::vector<std::string> started;
};

// Installs a recording mixer as the process's mixer; the caller reads it until Reset.
inline RecordingMixer& InstallRecordingMixer() {
  auto owned = std::make_unique<RecordingMixer>();
  RecordingMixer& mixer = *owned;
  AudioMixer::Install(std::move(owned));
  return mixer;
}

}  // namespace engine::testing
