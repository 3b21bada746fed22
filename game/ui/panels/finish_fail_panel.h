#pragma once
// The failure panel: a bobbing sad emoji and the retry button.
#include "engine/core/ref.h"
#include "game/ui/panels/emoji_panel.h"

namespace engine {
class Button;
}

namespace UI::Panels {

class FinishFailPanel : public EmojiPanel {
 public:
  engine::Ref<engine::Button> retryButton;

 protected:
  void Awake() override;
  void OnShowPanel() override;
  void OnHidePanel() override;
};

}  // namespace UI::Panels
