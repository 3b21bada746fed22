#pragma once
// Typewriter text: the text the component had when created is revealed one character (code
// point: a multi-byte character is never cut) every timePerCharacter, after startDelay; the
// whole text stays one more timePerCharacter plus endDelay, then the animation ends
// (OnAnimationFinished) and, with loop, starts again at once. Game clock.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace Orvane::UI::Widgets {

class AnimatedTextWidget : public engine::Behaviour {
 public:
  float timePerCharacter = 0.1f;
  float startDelay = 0.0f;
  float endDelay = 0.0f;
  bool loop = true;
  bool startOnEnable = true;
  engine::Ref<engine::Text> textMesh;
  std::string fullText;
  int32_t currentCharacterIndex = -1;
  double animationStartTime = -1.0;  // -1: idle

  engine::Event<> OnAnimationFinished;

  void StartAnimation();
  // Replaces the text to reveal (the shown text is cleared).
  void SetFullText(std::string text);
  // The number of characters (code points) of fullText.
  int32_t CharacterCount() const { return static_cast<int32_t>(_characterEnds.size()); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ShowCharacters(int32_t count);

  std::vector<size_t> _characterEnds;  // byte offset after each code point of fullText
};

}  // namespace Orvane::UI::Widgets
