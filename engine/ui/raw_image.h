#pragma once
// A graphic that draws a whole texture (or the uvRect part of it) over its rectangle.
#include <memory>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture);
  // The part of the texture drawn, in texture coordinates.
  Rect uvRect() const { return _uvRect; }
  void SetUVRect(Rect rect);
  const std::shared_ptr<Texture>& mainTexture() const override {
    return _texture ? _texture : Texture::white();
  }
  // Sizes the rectangle to the drawn part of the texture, in pixels.
  void SetNativeSize();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
