#include "game/ui/panels/emoji_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"

namespace UI::Panels {

void EmojiPanel::EnsureEmojiStart() {
  if (_hasEmojiStart || !emojiImage) return;
  _emojiStartPos = emojiImage->transform().localPosition();
  _hasEmojiStart = true;
}

void EmojiPanel::PlayEmoji(EmojiSequence::Kind kind) {
  EnsureEmojiStart();
  if (emojiImage) _emojiSequence.Play(kind, _emojiStartPos);
}

void EmojiPanel::ResetEmoji() {
  _emojiSequence.Kill();
  EnsureEmojiStart();
  if (!emojiImage) return;
  engine::Transform& emoji = emojiImage->transform();
  emoji.SetLocalPosition(_emojiStartPos);
  emoji.SetLocalEulerAngles(engine::Vector3(0.0f));
  emoji.SetLocalScale(engine::Vector3(1.0f));
}

void EmojiPanel::Update() {
  if (emojiImage) _emojiSequence.Step(engine::Time::DeltaTime(), emojiImage->transform());
}

}  // namespace UI::Panels
