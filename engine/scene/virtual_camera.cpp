/*
 * Places a camera view from its targets and ranks it against others by priority, then by a stamp
 * renewed on enabling and on each SetPriority call, even with an unchanged value.
 */
#include "engine/scene/virtual_camera.h"

#include "engine/scene/scene_system.h"

namespace engine {

void VirtualCamera::SetPriority(int priority) {
  _priority = priority;
  if (SceneSystem* s = SceneSystem::Of(world())) _raiseStamp = s->NextRaiseStamp();
}

bool VirtualCamera::OutranksView(const VirtualCamera& other) const {
  if (_priority != other._priority) return _priority > other._priority;
  return _raiseStamp > other._raiseStamp;
}

void VirtualCamera::UpdatePose() {
  Transform& t = transform();
  // Moves before turning, because the direction below is measured from the new position.
  if (GameObject* target = follow.get()) t.SetPosition(target->transform().position() + followOffset);
  if (GameObject* target = lookAt.get()) {
    const Vector3 toTarget = target->transform().position() + lookAtOffset - t.position();
    // The length is squared, so targets within about 1e-6 units, which give no usable direction,
    // leave the rotation alone.
    if (glm::dot(toTarget, toTarget) > 1e-12f) t.SetRotation(LookRotation(toTarget));
  }
}

void VirtualCamera::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) {
    _raiseStamp = s->NextRaiseStamp();
    s->virtualCameras.Add(this);
  }
}

void VirtualCamera::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->virtualCameras.Remove(this);
}

}  // namespace engine
