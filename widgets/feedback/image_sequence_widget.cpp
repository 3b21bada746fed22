#include "widgets/feedback/image_sequence_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/image.h"

namespace Orvane::UI::Widgets {

void ImageSequenceWidget::Awake() { _image = GetComponent<engine::Image>(); }

void ImageSequenceWidget::OnEnable() {
  if (playOnEnable) Play();
}

void ImageSequenceWidget::Play() {
  _totalPlayedTime = 0.0f;
  _currentSpriteIndex = -1;
  _isPlaying = true;
}

void ImageSequenceWidget::LateUpdate() {
  // Nothing to show, or no frame rate to show it at.
  if (!_isPlaying || spriteSet.empty() || framesPerSecond <= 0) return;
  const int32_t count = static_cast<int32_t>(spriteSet.size());
  const float frameTime = 1.0f / static_cast<float>(framesPerSecond);
  const int32_t index = std::min(static_cast<int32_t>(std::floor(_totalPlayedTime / frameTime)), count - 1);
  if (index != _currentSpriteIndex) {
    _currentSpriteIndex = index;
    if (_image) _image->SetSprite(spriteSet[static_cast<size_t>(index)]);
  }
  // Repeat keeps the time in [0, loop) for a negative time scale too (played backwards).
  const float loop = static_cast<float>(count) / static_cast<float>(framesPerSecond);
  _totalPlayedTime =
      engine::Repeat(_totalPlayedTime + engine::Time::UnscaledDeltaTime() * sequenceTimeScale, loop);
}

}  // namespace Orvane::UI::Widgets
