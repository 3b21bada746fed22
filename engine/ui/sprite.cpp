/*
 * Creates sprites and converts their pixel rectangles to texture coordinates. Both UV queries
 * start from textureRect and end in ToUV, which divides by the texture size.
 */
#include "engine/ui/sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
  std::shared_ptr<Sprite> sprite(new Sprite());
  sprite->_texture = std::move(texture);
  sprite->_rect = rect;
  // Stored in pixels: pivot (0.5, 0) in a 64 x 32 rect becomes (32, 0).
  sprite->_pivot = {pivot.x * rect.width, pivot.y * rect.height};
  sprite->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
  sprite->_border = glm::max(border, Vector4(0.0f));
  return sprite;
}

Rect Sprite::textureRect() const {
  return Rect::MinMax(_rect.x + _padding.x, _rect.y + _padding.y, _rect.xMax() - _padding.z,
                      _rect.yMax() - _padding.w);
}

Vector4 Sprite::ToUV(float xmin, float ymin, float xmax, float ymax) const {
  if (!_texture) return Vector4(0.0f);
  const float w = static_cast<float>(_texture->width());
  const float h = static_cast<float>(_texture->height());
  return {xmin / w, ymin / h, xmax / w, ymax / h};
}

Vector4 Sprite::outerUV() const {
  const Rect r = textureRect();
  return ToUV(r.xMin(), r.yMin(), r.xMax(), r.yMax());
}

Vector4 Sprite::innerUV() const {
  // The border is measured from the full rect; the result stays inside the texture rect.
  const Rect t = textureRect();
  // Where the padding is wider than the border the texture rect wins: rect x 10, border 5 and
  // padding 8 give 15, raised to 18.
  const float x0 = std::clamp(_rect.x + _border.x, t.xMin(), t.xMax());
  const float y0 = std::clamp(_rect.y + _border.y, t.yMin(), t.yMax());
  // Starting the range at x0 keeps overlapping borders from turning the area inside out: in an
  // unpadded rect from 0 to 10 with borders 8 and 8, both edges land on 8.
  const float x1 = std::clamp(_rect.xMax() - _border.z, x0, t.xMax());
  const float y1 = std::clamp(_rect.yMax() - _border.w, y0, t.yMax());
  return ToUV(x0, y0, x1, y1);
}

}  // namespace engine
