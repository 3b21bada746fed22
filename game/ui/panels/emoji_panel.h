#pragma once
// Base of the result panels: an emoji that loops its animation (a tween sequence) while the
// panel is shown and is put back to its resting pose whenever the panel hides.
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/sequence.h"
#include "game/ui/panels/ui_panel.h"

namespace engine {
class Image;
}

namespace UI::Panels {

class EmojiPanel : public UIPanel {
 public:
  engine::Ref<engine::Image> emojiImage;

  enum class Mood { Happy, Sad };

 protected:
  // Remembers the emoji's resting position (once; also before the first hide, whatever comes
  // first).
  void EnsureEmojiStart();
  // Happy, 2 s a loop: up 100 (0-0.5 s), a punch of 30 degrees about z (0.5-1.5 s, vibrato 7,
  // elasticity 1), scale to 1.3 (0.5-1 s) and back (1-1.5 s), down again (1.5-2 s).
  // Sad, 3 s a loop: up 100 over 1.5 s and down again over 1.5 s. Moves ease InOutQuad.
  void PlayEmoji(Mood mood);
  // Kills the animation and puts the emoji back: start position, no rotation, scale 1.
  void KillEmoji();
  void ResetEmoji();

  engine::Sequence _emojiSequence;
  engine::Vector3 _emojiStartPos{0.0f};

 private:
  bool _hasEmojiStart = false;
};

}  // namespace UI::Panels
