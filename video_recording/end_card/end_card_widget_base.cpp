/*
 * Hides the card at creation and does the shared work before each of the design's own hooks.
 */
#include "video_recording/end_card/end_card_widget_base.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace Orvane::Creative::VideoRecording {

void EndCardWidgetBase::Awake() {
  if (engine::CanvasGroup* group = canvasGroup()) {
    group->SetAlpha(0.0f);
    // A card nobody sees yet must not take the game's touches.
    group->SetBlocksRaycasts(false);
  }
}

// Can return null, so callers test it; while no group is found, each call searches again.
engine::CanvasGroup* EndCardWidgetBase::canvasGroup() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  return _canvasGroup.get();
}

void EndCardWidgetBase::Initialize(const VideoRecordingSettings* settings,
                                   std::shared_ptr<engine::Texture> gameIcon) {
  _settings = settings;
  _gameIcon = std::move(gameIcon);
  OnInitialize();
}

// The alpha is still zero when OnPlay starts, so the design has to raise it.
void EndCardWidgetBase::Play() {
  _isPlaying = true;
  if (engine::CanvasGroup* group = canvasGroup()) group->SetBlocksRaycasts(true);
  OnPlay();
}

}  // namespace Orvane::Creative::VideoRecording
