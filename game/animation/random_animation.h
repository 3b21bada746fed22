#pragma once
// On an animator state: each time the state is entered, the float parameter blendName gets a
// random whole number in [0, animCount) from the engine's seeded generator, so the state's blend
// picks one of its variations. Named "RandomAnimation" in controller JSON:
//   "behaviours": [{"type": "RandomAnimation", "blendName": "IdleBlend", "animCount": 3}]
#include <cstdint>
#include <string>

#include "engine/scene/state_machine_behaviour.h"

class RandomAnimation : public engine::StateMachineBehaviour {
 public:
  static constexpr const char* kType = "RandomAnimation";
  static constexpr int32_t kMaxAnimCount = 64;

  explicit RandomAnimation(std::string blendName, int32_t animCount = 4);

  const std::string& blendName() const { return _blendName; }
  int32_t animCount() const { return _animCount; }

  uint8_t Hooks() const override { return kOnEnter; }

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info) override;

  // Registers the type for controller JSON ("blendName" text, "animCount" 1 to kMaxAnimCount).
  static void Register();

 private:
  std::string _blendName;
  int32_t _animCount;
  int32_t _hash;  // of blendName, computed once
};
