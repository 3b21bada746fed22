/*
 * Each UpdateCamera call asks the world's scene system for the best-ranked virtual camera,
 * restarts the blend state when that choice differs from the stored one, and writes the resulting
 * pose to this object's transform and Camera. A blend's starting pose is read back from the
 * transform, so a switch in mid-blend carries on from where the camera stands. With no scene
 * system or no virtual camera the call changes nothing.
 */
#include "engine/scene/camera_blender.h"

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_system.h"

namespace engine {

void CameraBlender::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->blenders.Add(this);
}
void CameraBlender::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->blenders.Remove(this);
}

VirtualCamera* CameraBlender::ChooseLive() const {
  SceneSystem* s = SceneSystem::Of(world());
  if (!s) return nullptr;
  VirtualCamera* best = nullptr;
  s->virtualCameras.ForEach([&](VirtualCamera& v) {
    if (!best || v.OutranksView(*best)) best = &v;
  });
  return best;
}

CameraBlender::Pose CameraBlender::CurrentPose() const {
  const Camera* camera = GetComponent<Camera>();
  return {transform().position(), transform().rotation(), camera ? camera->fieldOfView : 60.0f};
}

void CameraBlender::Apply(const Pose& pose) {
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = pose.fieldOfView;
}

void CameraBlender::UpdateCamera(float scaledDelta, float unscaledDelta) {
  VirtualCamera* live = ChooseLive();
  if (!live) return;
  if (live != _live.get()) {
    const bool first = !_live;
    _live = live;
    // The first view is cut to, and a later one blends only over a positive time, so the division
    // by _blendDuration below never sees zero.
    _blending = !first && _defaultBlendTime > 0.0f;
    _blendFrom = CurrentPose();
    _blendElapsed = 0.0f;
    _blendDuration = _defaultBlendTime;
  }
  const Transform& view = live->transform();
  Pose target{view.position(), view.rotation(), live->fieldOfView};
  if (_blending) {
    _blendElapsed += ignoreTimeScale ? unscaledDelta : scaledDelta;
    const float t = Clamp01(_blendElapsed / _blendDuration);
    // Smooth-step: 0.5 s into a 2 s blend t is 0.25 and eased is 0.0625 * 2.5 = 0.15625.
    const float eased = t * t * (3.0f - 2.0f * t);
    if (t >= 1.0f) _blending = false;
    target = {LerpUnclamped(_blendFrom.position, target.position, eased),
              Slerp(_blendFrom.rotation, target.rotation, eased),
              LerpUnclamped(_blendFrom.fieldOfView, target.fieldOfView, eased)};
  }
  Apply(target);
}

}  // namespace engine
