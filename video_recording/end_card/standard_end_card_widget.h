#pragma once
// The standard end card: a tinted, blurred backdrop, the game's icon popping in and rising, and
// a play button that grows in and then pulses for ever.
#include "engine/core/ref.h"
#include "engine/tween/sequence.h"
#include "video_recording/end_card/end_card_widget_base.h"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace Orvane::Creative::VideoRecording {

class StandardEndCardWidget : public EndCardWidgetBase {
 public:
  static constexpr const char* kColorProperty = "_Color";
  static constexpr const char* kRadiusProperty = "_Radius";
  static constexpr float kIconRise = 200.0f;  // UI units

  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::RawImage> gameIconImage;
  engine::Ref<engine::Image> playNowButtonImage;
  engine::Ref<engine::Text> playNowButtonText;

 protected:
  void OnInitialize() override;
  void OnPlay() override;
  void OnDestroy() override;

 private:
  engine::Sequence _iconSequence, _buttonSequence;
};

}  // namespace Orvane::Creative::VideoRecording
