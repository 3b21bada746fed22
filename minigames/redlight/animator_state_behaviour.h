#pragma once
// A behaviour attached to a state of a runner's animation controller: told when the state is
// entered and left.
namespace MiniGames::RedLight::Scripts {

class RunnerAnimator;

class AnimatorStateBehaviour {
 public:
  virtual ~AnimatorStateBehaviour() = default;
  virtual void OnStateEnter(RunnerAnimator& /*animator*/) {}
  virtual void OnStateExit(RunnerAnimator& /*animator*/) {}
};

}  // namespace MiniGames::RedLight::Scripts
