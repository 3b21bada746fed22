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

// The base hooks only say "not used"; they live here so the frame loop's calls stay plain
// virtual calls.
void Behaviour::Update() { DropHook(Hook::Update); }
void Behaviour::LateUpdate() { DropHook(Hook::LateUpdate); }
void Behaviour::FixedUpdate() { DropHook(Hook::FixedUpdate); }
void Behaviour::OnGUI() { DropHook(Hook::OnGUI); }
void Behaviour::OnApplicationPause(bool) { DropHook(Hook::OnApplicationPause); }

}  // namespace engine
