#pragma once
// The tag-line overlay: a caption band with a text over the picture.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Orvane::Creative::VideoRecording {

class TagLineWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> backgroundImage;
  engine::Ref<engine::Text> tagLineText;

  void SetTagLineText(std::string_view text);
  // A font by resource name; one that cannot be opened keeps the current font (logged).
  void SetTagLineFont(const std::string& fontAsset);
  void SetTagLineTextColor(engine::Color color);
  void SetBackgroundColor(engine::Color color);
};

}  // namespace Orvane::Creative::VideoRecording
