/*
 * Plays the clip at touch-down through the audio manager, unless a selectable on the same object
 * is not interactable; without a selectable it plays.
 */
#include "game/ui/click_sound.h"

#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"
#include "game/audio/audio_manager.h"

namespace UI {

void ClickSound::OnPointerDown(engine::PointerEventData&) {
  const engine::Selectable* control = GetComponent<engine::Selectable>();
  if (control && !control->IsInteractable()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(clip, volume);
}

}  // namespace UI
