#pragma once
// Process-wide registry of loaded sprite atlases. Registering an atlas binds its sprites to its
// texture and then raises atlasRegistered, so images waiting for those sprites can rebuild.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/ui/sprite_atlas.h"

namespace engine {

class SpriteAtlasManager {
 public:
  static Event<SpriteAtlas&>& atlasRegistered();
  // Registering the same tag again replaces the earlier atlas.
  static void Register(std::shared_ptr<SpriteAtlas> atlas);
  // The registered atlas of this tag, or null.
  static SpriteAtlas* Find(const std::string& tag);
};

}  // namespace engine
