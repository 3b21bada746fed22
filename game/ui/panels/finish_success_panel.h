#pragma once
// The success panel: an animated happy emoji, the confetti, the mini-game's result sub-panel
// and the done button.
#include "engine/core/ref.h"
#include "game/ui/panels/emoji_panel.h"
#include "game/ui/panels/mini_game_panels.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace UI::Panels {

class FinishSuccessPanel : public EmojiPanel {
 public:
  engine::Ref<engine::Button> doneButton;
  // The slot of the confetti effect; the hooks play and stop it.
  engine::Ref<engine::GameObject> confettiEffect;
  engine::Ref<MiniGameFinishPanel> redLightFinishPanel;

 protected:
  void Awake() override;
  void OnShowPanel() override;
  void OnHidePanel() override;
};

}  // namespace UI::Panels
