#pragma once
// A subsystem that the world steps at fixed points of the frame (see World::Step for the order).

namespace engine {

class Behaviour;
class Object;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  virtual void BeginFrame() {}        // input for the frame is read
  virtual void AfterPhysicsStep() {}  // after each physics step's hooks
  virtual void AfterUpdate() {}       // after the frame step hooks (routines resume)
  virtual void StepTweens() {}        // tweens and delayed calls
  virtual void AfterLateUpdate() {}   // after the late frame step hooks (camera blending)
  virtual void Render() {}            // drawing, before the GUI pass
  virtual void EndOfFrame() {}        // after rendering
  virtual void Commit() {}            // after deferred destructions (stored preferences)
  // After every behaviour's OnApplicationPause(paused).
  virtual void OnApplicationPause(bool /*paused*/) {}

  // The behaviour's object left the active hierarchy or is being destroyed.
  virtual void OnBehaviourDeactivated(Behaviour&) {}
  // The object (a scene object or a component) is being destroyed.
  virtual void OnObjectDestroyed(Object&) {}
};

}  // namespace engine
