#pragma once
// A looping flip-book: the image on the same object shows the sprites of spriteSet in turn at
// framesPerSecond x sequenceTimeScale. It runs on unscaled real time, so it keeps playing while
// the game is paused.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Orvane::UI::Widgets {

class ImageSequenceWidget : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> spriteSet;
  bool playOnEnable = true;
  int32_t framesPerSecond = 10;
  float sequenceTimeScale = 1.0f;

  bool IsPlaying() const { return _isPlaying; }
  void Play();
  // Stops where it is: the current sprite stays.
  void Stop() { _isPlaying = false; }
  int32_t currentSpriteIndex() const { return _currentSpriteIndex; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Image> _image;
  bool _isPlaying = false;
  float _totalPlayedTime = 0.0f;
  int32_t _currentSpriteIndex = -1;
};

}  // namespace Orvane::UI::Widgets
