#pragma once
// The success panel: an animated happy emoji, the confetti, the mini-game's result sub-panel
// and the done button.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"
#include "game/ui/panels/mini_game_panels.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace UI::Panels {

class FinishSuccessPanel : public UIPanel {
 public:
  engine::Ref<engine::Button> doneButton;
  engine::Ref<engine::Image> emojiImage;
  // The slot of the confetti effect; the hooks play and stop it.
  engine::Ref<engine::GameObject> confettiEffect;
  engine::Ref<MiniGameFinishPanel> redLightFinishPanel;

 protected:
  void Awake() override;
  void OnShowPanel() override;
  void OnHidePanel() override;

 private:
  void EnsureEmojiStart();

  engine::SequenceHandle _emojiSequence;
  engine::Vector3 _emojiStartPos{0.0f};
  bool _hasEmojiStart = false;
};

}  // namespace UI::Panels
