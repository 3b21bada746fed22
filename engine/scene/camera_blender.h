#pragma once
// Drives its object's camera to the live virtual camera: the enabled one with the highest
// priority, the one raised last on a tie. When the live view changes it blends from the pose the
// camera has at that moment to the new view over the default blend time (smooth-step ease on
// position, rotation and field of view, the new view followed as it moves); a blend time of 0
// cuts. The blend runs on scaled time unless ignoreTimeScale is set.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/scene/virtual_camera.h"

namespace engine {

class CameraBlender : public Behaviour {
 public:
  bool ignoreTimeScale = false;

  // Seconds; a negative value counts as 0 (cut).
  float defaultBlendTime() const { return _defaultBlendTime; }
  void SetDefaultBlendTime(float seconds) { _defaultBlendTime = seconds > 0.0f ? seconds : 0.0f; }

  VirtualCamera* activeVirtualCamera() const { return _live.get(); }
  bool isBlending() const { return _blending; }

  // Picks the live view and moves the camera; the scene system calls it after LateUpdate.
  void UpdateCamera(float scaledDelta, float unscaledDelta);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
  };
  VirtualCamera* ChooseLive() const;
  Pose CurrentPose() const;
  void Apply(const Pose& pose);

  float _defaultBlendTime = 2.0f;
  Ref<VirtualCamera> _live;
  bool _blending = false;
  float _blendElapsed = 0.0f;
  float _blendDuration = 0.0f;
  Pose _blendFrom;
};

}  // namespace engine
