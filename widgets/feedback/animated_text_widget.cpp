/*
 * Reveals a text one character at a time, driven by the game clock. SetFullText stores the string
 * and the byte offset where each code point ends, and ShowCharacters uses these to cut the string
 * without splitting a character. Update works out the index of the last visible character from the
 * elapsed time, so a slow frame reveals several at once. A negative animationStartTime means that
 * nothing is running.
 */
#include "widgets/feedback/animated_text_widget.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace Orvane::UI::Widgets {
namespace {

// Byte offsets after each code point: a lead byte starts one, continuation bytes (10xxxxxx)
// belong to the one before.
void CodePointEnds(std::string_view text, std::vector<size_t>& ends) {
  ends.clear();
  // For the bytes 61 C3 A9 the ends are 1 and 3; an empty text has none.
  for (size_t i = 1; i <= text.size(); ++i)
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0u) != 0x80u) ends.push_back(i);
}

}  // namespace

void AnimatedTextWidget::Awake() {
  textMesh = GetComponent<engine::Text>();
  SetFullText(textMesh ? textMesh->text() : std::string());
}

void AnimatedTextWidget::SetFullText(std::string text) {
  fullText = std::move(text);
  // The offsets belong to this exact string, so both must change together.
  CodePointEnds(fullText, _characterEnds);
  ShowCharacters(0);
}

void AnimatedTextWidget::OnEnable() {
  if (startOnEnable) StartAnimation();
}

void AnimatedTextWidget::StartAnimation() {
  animationStartTime = engine::Time::GameTime();
  currentCharacterIndex = -1;
  ShowCharacters(0);
}

void AnimatedTextWidget::ShowCharacters(int32_t count) {
  if (!textMesh) return;
  const size_t bytes =
      count <= 0 ? 0 : _characterEnds[static_cast<size_t>(std::min(count, CharacterCount())) - 1];
  textMesh->SetText(std::string_view(fullText).substr(0, bytes));
}

void AnimatedTextWidget::Update() {
  if (animationStartTime < 0.0) return;
  const double elapsed = engine::Time::GameTime() - animationStartTime;
  const int32_t n = CharacterCount();
  int32_t index = -1;
  bool ended = false;
  if (elapsed < startDelay) {
    index = -1;
  } else if (elapsed >
             static_cast<double>(startDelay) + endDelay + static_cast<double>(timePerCharacter) * (n + 1)) {
    // With no start delay, 0.5 s per character, 3 characters and an end delay of 1 s, characters
    // appear at 0.5, 1 and 1.5 s, and the end comes after 3 s.
    ended = true;
    index = n;
  } else if (timePerCharacter > 0.0f) {
    const double revealed = std::floor((elapsed - startDelay) / timePerCharacter) - 1.0;
    // The limit is applied before the cast, so a huge quotient can't overflow int32_t.
    index = static_cast<int32_t>(std::min(revealed, static_cast<double>(n - 1)));
  } else {
    index = n - 1;  // no time per character: all at once
  }
  if (ended) {
    if (loop) {
      StartAnimation();
    } else {
      animationStartTime = -1.0;
      currentCharacterIndex = -1;
      ShowCharacters(n);
    }
    // Sent after the state is settled, so a listener may call StartAnimation without having it
    // undone here.
    OnAnimationFinished.Invoke();
    return;
  }
  if (index != currentCharacterIndex) {
    currentCharacterIndex = index;
    ShowCharacters(index + 1);
  }
}

}  // namespace Orvane::UI::Widgets
