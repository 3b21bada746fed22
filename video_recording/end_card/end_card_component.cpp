/*
 * Makes the card once at initialisation, then compares the game clock with the show time each
 * frame until the card plays. The card's own IsPlaying flag prevents a second start.
 */
#include "video_recording/end_card/end_card_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/templates.h"
#include "video_recording/creative_video_recording.h"
#include "video_recording/end_card/end_card_widget_base.h"

namespace Orvane::Creative::VideoRecording {

void EndCardComponent::OnInitialize() {
  const VideoRecordingSettings& settings = *Settings();
  if (!settings.enableEndCard) return;
  const std::string& prefab = settings.endCardSettings.standardEndCardWidget;
  engine::GameObject* card = engine::Templates::Instantiate(prefab, &MonoHandler()->gameObject());
  EndCardWidgetBase* widget = card ? card->GetComponent<EndCardWidgetBase>() : nullptr;
  if (!widget) {
    engine::Log::Error("EndCardComponent: template \"{}\" has no end card", prefab);
    return;
  }
  // Stored only when a widget was found; otherwise the ref stays empty and OnUpdate returns early.
  _endCardWidget = widget;
  widget->Initialize(Settings(), _gameIcon);
}

void EndCardComponent::OnUpdate() {
  EndCardWidgetBase* card = _endCardWidget.get();
  // Switching enableEndCard on later shows nothing, because only OnInitialize makes the card.
  if (!Settings()->enableEndCard || !card || card->IsPlaying()) return;
  if (engine::Time::GameTime() >= Settings()->endCardShowTime) card->Play();
}

}  // namespace Orvane::Creative::VideoRecording
