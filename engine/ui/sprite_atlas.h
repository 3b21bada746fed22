#pragma once
// A texture holding many sprites, identified by a tag. Sprites packed into it have no texture
// until the atlas is registered with SpriteAtlasManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  SpriteAtlas(std::string tag, std::shared_ptr<Texture> texture);

  const std::string& tag() const { return _tag; }
  const std::shared_ptr<Texture>& texture() const { return _texture; }
  // Adds a sprite at rect (pixels of the atlas texture); see Sprite::Create for the rest.
  std::shared_ptr<Sprite> Pack(std::string name, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                               float pixelsPerUnit = 100.0f, Vector4 border = Vector4(0.0f));
  // The packed sprite of this name, or null.
  std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
  int spriteCount() const { return static_cast<int>(_sprites.size()); }
  // True when the sprite was packed into an atlas of this tag.
  bool CanBindTo(const Sprite& sprite) const { return !_tag.empty() && sprite.atlasTag() == _tag; }

 private:
  friend class SpriteAtlasManager;
  // Gives every packed sprite the atlas texture.
  void BindSprites();

  std::string _tag;
  std::shared_ptr<Texture> _texture;
  std::vector<std::shared_ptr<Sprite>> _sprites;
};

}  // namespace engine
