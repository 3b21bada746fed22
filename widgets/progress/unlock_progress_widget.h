#pragma once
// A progress shown by a shader: the fill is the "_Progress" float of the image's own copy of its
// material, so a picture can be revealed as something unlocks. The widget also keeps the
// material's "_SpriteRect" on the sprite's region of its texture (min x, min y, max x, max y,
// each divided by the texture's size), so the shader maps the progress onto the sprite alone in
// an atlas. Same timed fill and percentage text as GenericProgressBar.
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "widgets/progress/timed_fill.h"

namespace engine {
class Image;
class Material;
class Sprite;
class Text;
}  // namespace engine

namespace Orvane::UI::Widgets {

class UnlockProgressWidget : public engine::Behaviour {
 public:
  static constexpr const char* kProgressProperty = "_Progress";
  static constexpr const char* kSpriteRectProperty = "_SpriteRect";

  engine::Ref<engine::Image> fillImage;    // drawn with a material of the unlock shader
  engine::Ref<engine::Text> progressText;  // optional
  bool useTimedFill = false;
  float timedFillSpeed = 1.0f;

  engine::Event<> OnTimedFillFinished;

  void SetFill(float fillAmount, bool instant);
  // The material's "_Progress".
  float FillAmount() const;
  // Assigns the sprite to the image and points "_SpriteRect" at it.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  // The widget's own copy of the image's material, made (and given to the image) on first use. An
  // image without a material gets a new one of the unlock shader.
  const std::shared_ptr<engine::Material>& FillImageMaterial() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void UpdateFill(float value);
  void UpdateSpriteRect() const;

  TimedFill _timedFill;
  mutable std::shared_ptr<engine::Material> _fillImageMaterial;
  std::string _textBuffer;
};

}  // namespace Orvane::UI::Widgets
