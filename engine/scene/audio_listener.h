#pragma once
// The ears of the scene, usually on the camera. One listener is active: the one enabled last.
// Without a listener nothing is heard.
#include "engine/core/behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  // The listener enabled last among the enabled ones, or null.
  static AudioListener* active();
  // Master volume in [0, 1] for everything heard.
  static float volume();
  static void SetVolume(float volume);
  static void Reset();  // volume 1

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
