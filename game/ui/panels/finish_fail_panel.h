#pragma once
// The failure panel: a bobbing sad emoji and the retry button.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace UI::Panels {

class FinishFailPanel : public UIPanel {
 public:
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Image> emojiImage;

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
