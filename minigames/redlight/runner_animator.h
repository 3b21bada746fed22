#pragma once
// The runners' animation controller: float and trigger parameters, states with attached state
// behaviours, and transitions on a trigger or on a float above or below a threshold, evaluated
// once per frame after the frame step. Built from an authored controller asset (JSON):
//   { "parameters": [{"name", "type": "float"|"trigger", "default"}],
//     "states": [{"name", "behaviours": [{"type", ...}]}], "defaultState",
//     "transitions": [{"from" ("" or "Any": any state), "to", "trigger" | "float", "greater"|"less"}] }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/behaviour.h"
#include "minigames/redlight/animator_state_behaviour.h"

namespace MiniGames::RedLight::Scripts {

class RunnerAnimator : public engine::Behaviour {
 public:
  bool applyRootMotion = false;

  // Replaces the controller with the asset's; false (logged, controller unchanged) on bad data.
  bool LoadController(const nlohmann::json& asset, std::string_view assetName);

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  // How often a trigger was fired since the controller was loaded (tests and traces).
  int TriggerCount(std::string_view name) const;
  // Name of the current state ("" without a controller).
  const std::string& CurrentState() const;
  // Evaluates the transitions now (also done every frame).
  void Evaluate();

 protected:
  void Awake() override;
  void LateUpdate() override { Evaluate(); }
  void OnDestroy() override;

 private:
  struct Parameter {
    std::string name;
    bool isTrigger = false;
    float value = 0.0f;
    bool pending = false;
    int fired = 0;
  };
  struct State {
    std::string name;
    std::vector<std::unique_ptr<AnimatorStateBehaviour>> behaviours;
  };
  struct Transition {
    int from = -1;  // -1: any state
    int to = 0;
    int parameter = 0;
    bool greater = true;
    float threshold = 0.0f;
  };

  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  int StateIndex(std::string_view name) const;
  void Enter(int state);

  std::vector<Parameter> _parameters;
  std::vector<State> _states;
  std::vector<Transition> _transitions;
  int _current = -1;
  int _default = -1;
};

}  // namespace MiniGames::RedLight::Scripts
