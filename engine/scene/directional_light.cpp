/*
 * Enters each directional light in its own world's scene system while it is enabled, and takes it
 * out again when it is disabled. The static main() looks in the current scene system instead, and
 * gives null when there is none.
 */
#include "engine/scene/directional_light.h"

#include "engine/core/game_object.h"
#include "engine/scene/scene_system.h"
#include "engine/services/quality_settings.h"

namespace engine {

Vector3 DirectionalLight::direction() const { return transform().forward(); }

bool DirectionalLight::castsShadows() const {
  return shadows != LightShadows::None && QualitySettings::shadowsEnabled();
}

DirectionalLight* DirectionalLight::main() {
  SceneSystem* s = SceneSystem::Current();
  return s ? s->lights.First() : nullptr;
}

void DirectionalLight::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->lights.Add(this);
}
void DirectionalLight::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->lights.Remove(this);
}

}  // namespace engine
