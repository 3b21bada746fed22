/*
 * Plays and resets the looping emoji animation of a panel. The resting position is taken once,
 * before the first tween moves the emoji, and both PlayEmoji and ResetEmoji work from it.
 */
#include "game/ui/panels/emoji_panel.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace UI::Panels {

void EmojiPanel::EnsureEmojiStart() {
  // Taking the position again in the middle of a loop would make the raised emoji's place the new
  // rest, and it would climb with each replay.
  if (_hasEmojiStart || !emojiImage) return;
  _emojiStartPos = emojiImage->transform().localPosition();
  _hasEmojiStart = true;
}

void EmojiPanel::PlayEmoji(Mood mood) {
  EnsureEmojiStart();
  if (!emojiImage) return;
  using engine::Ease;
  using engine::Tweens;
  engine::Transform& emoji = emojiImage->transform();
  const float up = _emojiStartPos.y + 100.0f, rest = _emojiStartPos.y;
  // The previous sequence must end first, or two would drive the same transform.
  _emojiSequence.Kill();
  _emojiSequence = Tweens::NewSequence();
  if (mood == Mood::Happy) {
    // Appended tweens follow one another, while the inserted scalings run at fixed times alongside
    // the punch and do not lengthen the loop.
    _emojiSequence.Append(Tweens::MoveLocalY(emoji, up, 0.5f).SetEase(Ease::InOutQuad))
        .Append(Tweens::PunchRotation(emoji, {0.0f, 0.0f, 30.0f}, 1.0f, 7, 1.0f))
        .Insert(0.5f, Tweens::Scale(emoji, 1.3f, 0.5f))
        .Insert(1.0f, Tweens::Scale(emoji, 1.0f, 0.5f))
        .Append(Tweens::MoveLocalY(emoji, rest, 0.5f).SetEase(Ease::InOutQuad));
  } else {
    _emojiSequence.Append(Tweens::MoveLocalY(emoji, up, 1.5f).SetEase(Ease::InOutQuad))
        .Append(Tweens::MoveLocalY(emoji, rest, 1.5f).SetEase(Ease::InOutQuad));
  }
  _emojiSequence.SetLoops(-1).SetTarget(&emojiImage->gameObject());
}

void EmojiPanel::KillEmoji() { _emojiSequence.Kill(); }

void EmojiPanel::ResetEmoji() {
  // Killed before the pose is written, since a running tween would overwrite it.
  KillEmoji();
  EnsureEmojiStart();
  if (!emojiImage) return;
  engine::Transform& emoji = emojiImage->transform();
  emoji.SetLocalPosition(_emojiStartPos);
  emoji.SetLocalEulerAngles(engine::Vector3(0.0f));
  emoji.SetLocalScale(engine::Vector3(1.0f));
}

}  // namespace UI::Panels
