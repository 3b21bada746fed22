/*
 * Builds sprites without a texture and keeps them in packing order, then hands all of them the
 * atlas texture in one later pass.
 */
#include "engine/ui/sprite_atlas.h"

namespace engine {

SpriteAtlas::SpriteAtlas(std::string tag, std::shared_ptr<Texture> texture)
    : _tag(std::move(tag)), _texture(std::move(texture)) {}

std::shared_ptr<Sprite> SpriteAtlas::Pack(std::string name, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                          Vector4 border) {
  std::shared_ptr<Sprite> sprite = Sprite::Create(nullptr, rect, pivot, pixelsPerUnit, border);
  sprite->_name = std::move(name);
  sprite->_atlasTag = _tag;
  _sprites.push_back(sprite);
  return sprite;
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
  for (const auto& s : _sprites)
    if (s->name() == name) return s;
  return nullptr;
}

// A sprite packed after this has run stays without a texture until it runs again.
void SpriteAtlas::BindSprites() {
  for (const auto& s : _sprites) s->_texture = _texture;
}

}  // namespace engine
