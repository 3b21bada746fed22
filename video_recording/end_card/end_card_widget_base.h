#pragma once
// Base of end-card designs. A card makes itself fully transparent when created; Initialize hands
// it the settings and the game's icon, Play shows it once.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class CanvasGroup;
class Texture;
}  // namespace engine

namespace Orvane::Creative::VideoRecording {

struct VideoRecordingSettings;

class EndCardWidgetBase : public engine::Behaviour {
 public:
  bool IsPlaying() const { return _isPlaying; }

  // Stores both and calls OnInitialize.
  void Initialize(const VideoRecordingSettings* settings, std::shared_ptr<engine::Texture> gameIcon);
  // Marks the card as playing and calls OnPlay. Until then the card lets touches through.
  void Play();

 protected:
  virtual void OnPlay() = 0;
  virtual void OnInitialize() = 0;

  void Awake() override;
  // The group on the card's object, found on first use.
  engine::CanvasGroup* canvasGroup();
  const VideoRecordingSettings* Settings() const { return _settings; }
  const std::shared_ptr<engine::Texture>& GameIcon() const { return _gameIcon; }

 private:
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _isPlaying = false;
  const VideoRecordingSettings* _settings = nullptr;
  std::shared_ptr<engine::Texture> _gameIcon;
};

}  // namespace Orvane::Creative::VideoRecording
