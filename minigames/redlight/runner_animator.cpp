/*
 * Runs a small state machine for a runner's animation. LoadController turns a JSON asset into
 * lists of parameters, states and transitions that refer to each other by index. Callers set
 * floats or fire triggers by name, and once per frame Evaluate takes at most one transition whose
 * condition holds. Enter makes the change and tells the behaviours of both states. _current is -1
 * while no state is entered.
 */
#include "minigames/redlight/runner_animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "minigames/redlight/die_controller.h"
#include "minigames/redlight/idle_controller.h"

namespace MiniGames::RedLight::Scripts {
namespace {

// The throw for an unknown type is caught in LoadController, so one bad behaviour entry rejects
// the whole asset.
std::unique_ptr<AnimatorStateBehaviour> MakeBehaviour(const nlohmann::json& j) {
  const std::string type = j.value("type", "");
  const int32_t count = j.value("animCount", 4);
  if (type == "DieController") {
    auto b = std::make_unique<DieController>();
    b->animCount = count;
    return b;
  }
  if (type == "IdleController") {
    auto b = std::make_unique<IdleController>();
    b->animCount = count;
    return b;
  }
  throw std::runtime_error("unknown state behaviour \"" + type + "\"");
}

}  // namespace

// Enters the default state when LoadController ran before this component was active. If it ran
// later it has entered the state itself, and the check on _current prevents a second OnStateEnter.
void RunnerAnimator::Awake() {
  if (_current < 0 && _default >= 0) Enter(_default);
}

void RunnerAnimator::OnDestroy() {
  _states.clear();
  _current = -1;
}

// Builds everything in local lists and moves them into the members only after the last lookup has
// succeeded, so an exception leaves the running controller as it was.
bool RunnerAnimator::LoadController(const nlohmann::json& asset, std::string_view assetName) {
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  try {
    for (const auto& p : asset.at("parameters"))
      parameters.push_back({p.at("name").get<std::string>(), p.value("type", "float") == "trigger",
                            p.value("default", 0.0f), false, 0});
    for (const auto& s : asset.at("states")) {
      State state{s.at("name").get<std::string>(), {}};
      for (const auto& b : s.value("behaviours", nlohmann::json::array())) state.behaviours.push_back(MakeBehaviour(b));
      states.push_back(std::move(state));
    }
    auto stateIndex = [&](const std::string& name) {
      for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
      throw std::runtime_error("unknown state \"" + name + "\"");
    };
    auto paramIndex = [&](const std::string& name) {
      for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
      throw std::runtime_error("unknown parameter \"" + name + "\"");
    };
    for (const auto& t : asset.value("transitions", nlohmann::json::array())) {
      Transition tr;
      const std::string from = t.value("from", "");
      // -1 stands for any state, so a state named "Any" cannot be used as a source.
      tr.from = from.empty() || from == "Any" ? -1 : stateIndex(from);
      tr.to = stateIndex(t.at("to").get<std::string>());
      if (t.contains("trigger")) {
        tr.parameter = paramIndex(t.at("trigger").get<std::string>());
      } else {
        tr.parameter = paramIndex(t.at("float").get<std::string>());
        tr.greater = t.contains("greater");
        tr.threshold = t.value(tr.greater ? "greater" : "less", 0.0f);
      }
      transitions.push_back(tr);
    }
    const int defaultState = states.empty() ? -1 : stateIndex(asset.value("defaultState", states[0].name));
    _parameters = std::move(parameters);
    _states = std::move(states);
    _transitions = std::move(transitions);
    // The old index means nothing in the new list; -1 also keeps Enter below from calling
    // OnStateExit on it.
    _current = -1;
    _default = defaultState;
  } catch (const std::exception& e) {
    engine::Log::Error("RunnerAnimator::LoadController(): {}: {}", assetName, e.what());
    return false;
  }
  if (isActiveAndEnabled() && _default >= 0) Enter(_default);
  return true;
}

RunnerAnimator::Parameter* RunnerAnimator::Find(std::string_view name) {
  for (auto& p : _parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const RunnerAnimator::Parameter* RunnerAnimator::Find(std::string_view name) const {
  for (const auto& p : _parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void RunnerAnimator::SetFloat(std::string_view name, float value) {
  if (Parameter* p = Find(name); p && !p->isTrigger) p->value = value;
}

float RunnerAnimator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->value : 0.0f;
}

// The trigger stays pending until a transition uses it up. Fired twice before that, it causes one
// transition, while TriggerCount reports 2.
void RunnerAnimator::SetTrigger(std::string_view name) {
  if (Parameter* p = Find(name); p && p->isTrigger) {
    p->pending = true;
    ++p->fired;
  }
}

int RunnerAnimator::TriggerCount(std::string_view name) const {
  const Parameter* p = Find(name);
  return p ? p->fired : 0;
}

const std::string& RunnerAnimator::CurrentState() const {
  static const std::string none;
  return _current >= 0 ? _states[_current].name : none;
}

// _current changes between the two loops, so a behaviour that asks for CurrentState gets the old
// name in OnStateExit and the new one in OnStateEnter.
void RunnerAnimator::Enter(int state) {
  if (_current >= 0)
    for (auto& b : _states[_current].behaviours) b->OnStateExit(*this);
  _current = state;
  for (auto& b : _states[_current].behaviours) b->OnStateEnter(*this);
}

// Earlier transitions in the asset win when several pass. Float tests are strict: a value equal to
// the threshold passes neither way.
void RunnerAnimator::Evaluate() {
  if (_current < 0) return;
  for (const Transition& t : _transitions) {
    if (t.from >= 0 && t.from != _current) continue;
    if (t.to == _current && t.from < 0) continue;  // an any-state transition does not re-enter
    Parameter& p = _parameters[t.parameter];
    const bool pass = p.isTrigger ? p.pending : (t.greater ? p.value > t.threshold : p.value < t.threshold);
    if (!pass) continue;
    // Cleared before Enter, so a trigger fired again from OnStateEnter is kept for the next
    // evaluation.
    if (p.isTrigger) p.pending = false;
    Enter(t.to);
    return;  // one transition per evaluation
  }
}

int RunnerAnimator::StateIndex(std::string_view name) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace MiniGames::RedLight::Scripts
