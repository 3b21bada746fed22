#pragma once
// Base of the result panels: an emoji that loops its animation while the panel is shown and is
// put back to its resting pose whenever the panel hides.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "game/ui/panels/emoji_sequence.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Image;
}

namespace UI::Panels {

class EmojiPanel : public UIPanel {
 public:
  engine::Ref<engine::Image> emojiImage;

 protected:
  // Remembers the emoji's resting position (once; also before the first hide, whatever comes
  // first).
  void EnsureEmojiStart();
  void PlayEmoji(EmojiSequence::Kind kind);
  // Kills the animation and puts the emoji back: start position, no rotation, scale 1.
  void ResetEmoji();
  void Update() override;

  EmojiSequence _emojiSequence;
  engine::Vector3 _emojiStartPos{0.0f};

 private:
  bool _hasEmojiStart = false;
};

}  // namespace UI::Panels
