#pragma once
// A region of a texture drawn by UI images: its rectangle in texture pixels, a nine-slice
// border, a pivot, pixels per unit and transparent padding. A sprite packed into an atlas that
// is not loaded yet has no texture until the atlas registers (see SpriteAtlasManager).
#include <memory>
#include <string>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/ui/texture.h"

namespace engine {

class SpriteAtlas;

class Sprite {
 public:
  // rect: pixels of the texture; pivot: normalised within rect; border: left, bottom, right,
  // top in pixels.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                        Vector4 border = Vector4(0.0f));

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // Null while the sprite waits for its atlas.
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  Rect rect() const { return _rect; }
  // The part of rect the texture really holds (rect without the padding).
  Rect textureRect() const;
  Vector4 border() const { return _border; }
  // Pivot in pixels from the rect's lower-left corner.
  Vector2 pivot() const { return _pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  // Transparent margins left out of the texture: left, bottom, right, top in pixels.
  Vector4 padding() const { return _padding; }
  void SetPadding(Vector4 padding) { _padding = padding; }
  // Texture coordinates (xmin, ymin, xmax, ymax) of textureRect; zero without a texture.
  Vector4 outerUV() const;
  // Texture coordinates of the area inside the border; zero without a texture.
  Vector4 innerUV() const;
  // The smallest size that keeps the border: (left + right, bottom + top) in pixels.
  Vector2 minSize() const { return {_border.x + _border.z, _border.y + _border.w}; }
  bool hasBorder() const { return _border != Vector4(0.0f); }
  // The atlas tag of a packed sprite, else empty.
  const std::string& atlasTag() const { return _atlasTag; }

 private:
  friend class SpriteAtlas;
  Sprite() = default;
  Vector4 ToUV(float xmin, float ymin, float xmax, float ymax) const;

  std::string _name;
  std::shared_ptr<Texture> _texture;
  Rect _rect;
  Vector4 _border{0.0f};
  Vector2 _pivot{0.0f};
  float _pixelsPerUnit = 100.0f;
  Vector4 _padding{0.0f};
  std::string _atlasTag;
};

}  // namespace engine
