#pragma once
// Closes a recording with an end card: made transparent at the recorder's start from its
// template under the recorder, played once when the game clock (scaled seconds since the app
// started, not since the recorder started) reaches endCardShowTime.
#include <memory>

#include "engine/core/ref.h"
#include "video_recording/component_base.h"
#include "video_recording/end_card/end_card_widget_base.h"

namespace engine {
class Texture;
}

namespace Orvane::Creative::VideoRecording {

class EndCardComponent : public ComponentBase {
 public:
  explicit EndCardComponent(std::shared_ptr<engine::Texture> gameIcon) : _gameIcon(std::move(gameIcon)) {}

  void OnInitialize() override;
  void OnUpdate() override;
  EndCardWidgetBase* endCardWidget() const { return _endCardWidget.get(); }

 private:
  engine::Ref<EndCardWidgetBase> _endCardWidget;
  std::shared_ptr<engine::Texture> _gameIcon;
};

}  // namespace Orvane::Creative::VideoRecording
