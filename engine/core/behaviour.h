#pragma once
// A component with an enabled flag and the engine's hooks. Each hook runs only while the
// behaviour is enabled and its object is active in the hierarchy:
//   Awake        once, when it first becomes enabled and active (inside the creating call)
//   OnEnable     each time it becomes enabled and active
//   Start        once, at the start of the next frame's update phase
//   FixedUpdate  each physics step;   Update each frame;   LateUpdate after every Update
//   OnGUI        each GUI pass;       OnApplicationPause(paused) on app pause and resume
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    once, when destroyed (only if Awake ran)
// Override the hooks you need and never call the base version: the base marks the hook unused,
// and the world stops calling it.
#include <array>
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

enum class Hook : uint8_t { Update, LateUpdate, FixedUpdate, OnGUI, OnApplicationPause };
inline constexpr int kHookCount = 5;

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return _live; }
  bool HasStarted() const { return _started; }
  Behaviour* AsBehaviour() override { return this; }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnGUI();
  virtual void OnApplicationPause(bool paused);
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Leaves one of the frame hooks for good: the world calls it no more for this behaviour, even
  // after a disable and enable (a base hook does this on its first call).
  void DropHook(Hook hook);

 private:
  friend class World;

  std::array<int32_t, kHookCount> _hookSlot;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;      // OnEnable ran and OnDisable has not
  bool _runnable = false;  // live and started: frame hooks run
  bool _inBuild = false;   // hooks wait for the end of the build scope
};

}  // namespace engine
