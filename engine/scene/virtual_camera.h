#pragma once
// An authored view the camera blender can make live. Each frame (before blending) it places its
// own object: at the follow target's position plus followOffset when it follows one, and turned
// to look at the look-at target's position plus lookAtOffset when it has one. Without targets
// its transform is left as authored (or tweened) and used as it is.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class VirtualCamera : public Behaviour {
 public:
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  Vector3 followOffset{0.0f};  // world-space offset from the follow target
  Vector3 lookAtOffset{0.0f};  // world-space offset on the look-at target
  float fieldOfView = 60.0f;   // given to the camera while this view is live

  int priority() const { return _priority; }
  // Sets the priority; among equal priorities the view given its priority (or enabled) last wins.
  void SetPriority(int priority);
  void SetFollow(GameObject* target) { follow = target; }
  void SetLookAt(GameObject* target) { lookAt = target; }
  // The order of the last SetPriority or enabling (larger is later).
  uint64_t raiseStamp() const { return _raiseStamp; }
  // True when this view beats other on priority, then on being raised later.
  bool OutranksView(const VirtualCamera& other) const;

  // Moves the object to follow and look at the targets; the scene system calls it each frame.
  void UpdatePose();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int _priority = 10;
  uint64_t _raiseStamp = 0;
};

}  // namespace engine
