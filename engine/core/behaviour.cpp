#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Behaviour::Behaviour() { _hookSlot.fill(-1); }

Behaviour::~Behaviour() {
  if (IsAttached()) world().UnregisterHooks(*this);
}

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  world().RefreshBehaviour(*this, false);
}

void Behaviour::DropHook(Hook hook) { world().DropHook(*this, hook); }

}  // namespace engine
