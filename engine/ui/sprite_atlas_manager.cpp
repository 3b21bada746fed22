/*
 * Keeps the registered atlases and their event in one WorldLocal slot, with at most one atlas per
 * tag.
 */
#include "engine/ui/sprite_atlas_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/world_local.h"

namespace engine {
namespace {
struct Registry {
  Event<SpriteAtlas&> registered;
  std::vector<std::shared_ptr<SpriteAtlas>> atlases;
};

Registry& State() {
  static WorldLocal<Registry> slot;
  return slot.Get();
}
}  // namespace

Event<SpriteAtlas&>& SpriteAtlasManager::atlasRegistered() { return State().registered; }

void SpriteAtlasManager::Register(std::shared_ptr<SpriteAtlas> atlas) {
  if (!atlas) {
    Log::Error("SpriteAtlasManager::Register(): null atlas");
    return;
  }
  auto& list = State().atlases;
  // Registering the same object twice works: the parameter still holds a reference when the list
  // drops its own.
  std::erase_if(list, [&](const auto& a) { return a->tag() == atlas->tag(); });
  list.push_back(atlas);
  // Binding comes before the event so that listeners already find the texture on the sprites.
  atlas->BindSprites();
  State().registered.Invoke(*atlas);
}

SpriteAtlas* SpriteAtlasManager::Find(const std::string& tag) {
  for (const auto& a : State().atlases)
    if (a->tag() == tag) return a.get();
  return nullptr;
}

}  // namespace engine
