#pragma once
// Plays a click through the audio manager when its button or toggle is pressed (at touch-down,
// as the press is felt), so the stored sound setting decides whether it is heard. A control that
// is not interactable stays silent.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/ui/event_interfaces.h"

namespace engine {
struct AudioClip;
}

namespace UI {

class ClickSound : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 1.0f;

  void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace UI
