/*
 * Runs an animation state machine: parameter writes raise a recheck flag, Advance moves normalised
 * time and looks for a transition to start, and pose() turns the result into weighted clips when
 * asked. SetController flattens the shared controller into per-state plans that index common
 * candidate and condition arrays. _now is a copy of the current state's plan and must change
 * together with _current, which SetCurrent sees to. Hooks run behaviour code in the middle of
 * these steps, so when Fire gives false the callers return at once and touch no member.
 */
#include "engine/scene/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_system.h"

namespace engine {

// Enabling resets nothing, so an animator that was disabled goes on from the state and time it
// held.
void Animator::OnEnable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->animators.Add(this);
}
void Animator::OnDisable() {
  if (SceneSystem* s = SceneSystem::Of(world())) s->animators.Remove(this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Bumped even when the same controller is set again, so a FireBehaviours loop further up the
  // stack sees that its state lists were rebuilt.
  ++_serial;
  _controller = std::move(controller);
  _values.clear();
  _keys.clear();
  _behaviours.clear();
  _states.clear();
  _candidates.clear();
  _conditions.clear();
  _next = {};
  // Also resets _now to an empty plan, which is what remains when the new controller is null.
  SetCurrent({});
  _entered = false;
  _recheck = true;
  _pose = {};
  _poseBlend[0] = _poseBlend[1] = 0.0f;
  _poseStale = true;
  if (!_controller) return;
  for (const auto& p : _controller->parameters) {
    _values.push_back(p.defaultValue);
    _keys.push_back({p.nameHash, p.type});
  }
  for (const auto& s : _controller->states) {
    auto& list = _behaviours.emplace_back();
    StatePlan& plan = _states.emplace_back();
    plan.speed = s.speed;
    plan.length = s.length;
    plan.blendParameter = s.blendParameter;
    plan.loop = s.loop;
    plan.rootMotion = s.rootMotion;
    plan.moves = s.rootMotion != Vectors::zero;
    for (const auto& entry : s.behaviours) {
      if (auto b = StateMachineBehaviour::Create(entry.type, *entry.data)) {
        plan.hooks |= b->Hooks();
        list.push_back(std::move(b));
      } else {
        // An unknown type costs the state that one behaviour; the rest of the controller still
        // loads.
        Log::Error("Animator::SetController(): {}: state \"{}\" names the unknown behaviour type \"{}\"",
                   _controller->name, s.name, entry.type);
      }
    }
  }
  // Each state's candidates in the order they are checked: any-state transitions first (but not
  // into the state itself unless allowed), then its own, each in authored order.
  for (size_t state = 0; state < _states.size(); ++state) {
    StatePlan& plan = _states[state];
    plan.firstCandidate = static_cast<uint32_t>(_candidates.size());
    const auto add = [&](const AnimatorTransition& t) {
      // The transition pointer stays valid because _controller shares ownership of the controller.
      // Conditions are referred to by index, since _conditions may still reallocate while it
      // grows.
      _candidates.push_back({&t, static_cast<uint32_t>(_conditions.size()),
                             static_cast<uint32_t>(t.conditions.size()), t.exitTime, t.hasExitTime});
      plan.exitTimeCheck |= t.hasExitTime;
      for (const AnimatorCondition& c : t.conditions) {
        _conditions.push_back(c);
        // Parameters from 63 on share the top bit: a test of parameter 70 sets bit 63, so a change
        // to parameter 64 also asks for a recheck. That costs a needless check but never misses
        // one.
        plan.reads |= uint64_t{1} << std::min(c.parameter, 63);
      }
    };
    for (const auto& t : _controller->transitions)
      if (t.from == AnimatorTransition::kAnyState &&
          (t.to != static_cast<int>(state) || t.canTransitionToSelf))
        add(t);
    for (const auto& t : _controller->transitions)
      if (t.from == static_cast<int>(state)) add(t);
    plan.candidates = static_cast<uint32_t>(_candidates.size()) - plan.firstCandidate;
  }
  // Has to follow the loops above: SetCurrent copies the finished plan, candidates and hooks
  // included. _entered is still false, so the Enter hook waits for the first Advance.
  SetCurrent({_controller->defaultState, 0.0f});
  BuildPose();
}

int Animator::Parameter(int32_t hash, AnimatorParameterType type, const char* operation) const {
  const int i = FindKey(hash, type);
  if (i < 0) Warn(hash, operation);
  return i;
}

// The list is keyed by hash alone, so a hash reported by one operation stays silent in the others.
void Animator::Warn(int32_t hash, const char* operation) const {
  if (std::find(_warned.begin(), _warned.end(), hash) != _warned.end()) return;
  _warned.push_back(hash);
  Log::Warning("Animator::{}(): {}: no parameter of that type with hash {}", operation, gameObject().name(),
               hash);
}

float Animator::GetFloat(int32_t hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? _values[i] : 0.0f;
}
// All parameter types share one float array, so integers are exact up to 16777216 in magnitude.
void Animator::SetInteger(int32_t hash, int32_t value) {
  if (const int i = Parameter(hash, AnimatorParameterType::Int, "SetInteger"); i >= 0)
    SetValue(i, static_cast<float>(value));
}
int32_t Animator::GetInteger(int32_t hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int32_t>(_values[i]) : 0;
}
void Animator::SetBool(int32_t hash, bool value) {
  if (const int i = Parameter(hash, AnimatorParameterType::Bool, "SetBool"); i >= 0)
    SetValue(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(int32_t hash) const {
  const int i = Parameter(hash, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && _values[i] != 0.0f;
}
// Stays at 1 until StartTransition consumes it or ResetTrigger clears it; setting it again
// meanwhile changes nothing and asks for no recheck.
void Animator::SetTrigger(int32_t hash) {
  if (const int i = Parameter(hash, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) SetValue(i, 1.0f);
}
void Animator::ResetTrigger(int32_t hash) {
  if (const int i = Parameter(hash, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    SetValue(i, 0.0f);
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
  if (!_controller || p.state < 0) return {};
  const AnimatorState& s = _controller->states[p.state];
  return {s.nameHash, s.name, p.time, s.length, s.speed, s.loop};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
  return IsInTransition() ? Info(_next) : AnimatorStateInfo{};
}

// The behaviour lasts until the next SetController. If its state is already playing, its Enter
// hook is not run for that visit.
bool Animator::AddStateBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
  const int i = _controller ? _controller->FindState(StringToHash(state)) : -1;
  if (i < 0 || !behaviour) return false;
  _states[i].hooks |= behaviour->Hooks();
  // _now is a copy, so without this the playing state would skip the new behaviour's hooks until
  // it was entered again.
  if (i == _current.state) _now.hooks = _states[i].hooks;
  _behaviours[i].push_back(std::move(behaviour));
  return true;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const int i = _controller ? _controller->FindState(StringToHash(state)) : -1;
  if (i < 0) {
    Log::Warning("Animator::Play(): {}: no state named \"{}\"", gameObject().name(), state);
    return;
  }
  // Copied because SetCurrent overwrites _current before the Exit hook needs the old state.
  const Playing left = _current;
  const bool wasEntered = _entered;
  _next = {};
  SetCurrent({i, normalizedTime});
  // Keeps the next Advance from entering the state a second time. wasEntered covers a Play before
  // the first update: the default state was never entered, so it gets no Exit.
  _entered = true;
  _recheck = true;
  if (wasEntered && !Fire(left, Hook::Exit)) return;
  if (!Fire(_current, Hook::Enter)) return;
  BuildPose();
}

bool Animator::FireBehaviours(const Playing& p, Hook hook) {
  // Handle and serial are taken before any hook runs, because afterwards this object may be gone
  // and only the local copies can be relied on.
  const ObjectHandle self = handle();
  const uint32_t serial = _serial;
  const AnimatorStateInfo info = Info(p);
  // Indexes the list afresh on each pass, since a hook may call AddStateBehaviour and make the
  // vector reallocate.
  for (size_t i = 0; i < _behaviours[p.state].size(); ++i) {
    StateMachineBehaviour& b = *_behaviours[p.state][i];
    if (!(b.Hooks() & HookBit(hook))) continue;
    switch (hook) {
      case Hook::Enter: b.OnStateEnter(*this, info); break;
      case Hook::Update: b.OnStateUpdate(*this, info); break;
      case Hook::Exit: b.OnStateExit(*this, info); break;
    }
    // A behaviour may destroy this animator or swap its controller: stop touching it then.
    if (!Object::IsAlive(self) || _serial != serial) return false;
  }
  return true;
}

// Every condition must hold; a candidate with none passes, leaving its exit time, if any, to
// decide.
bool Animator::ConditionsHold(const Candidate& candidate) const {
  for (uint32_t i = 0; i < candidate.conditions; ++i) {
    const AnimatorCondition& c = _conditions[candidate.firstCondition + i];
    const float v = _values[c.parameter];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Without looping the test stays true once the time is past, so a condition met later can still
// fire. With looping and exit time 0.75, going from 1.7 to 1.8 takes the floor from 0 (0.95) to 1
// (1.05) and passes. The first comparison stops early loops: with exit time 1.5, going from 0.4 to
// 0.6 also raises the floor, from -2 to -1.
bool Animator::ExitTimeReached(const Candidate& c, float before, float after) const {
  if (!c.hasExitTime) return true;
  if (!_now.loop) return after >= c.exitTime;
  // A looping state reaches the exit time once per loop.
  return after >= c.exitTime && std::floor(after - c.exitTime) > std::floor(before - c.exitTime);
}

const Animator::Candidate* Animator::FindTransition(float before) const {
  for (uint32_t i = 0; i < _now.candidates; ++i) {
    const Candidate& c = _candidates[_now.firstCandidate + i];
    if (ExitTimeReached(c, before, _current.time) && ConditionsHold(c)) return &c;
  }
  return nullptr;
}

bool Animator::StartTransition(const Candidate& candidate) {
  // Triggers are cleared before any hook runs, so one that an Enter hook sets again survives for a
  // later check.
  for (uint32_t i = 0; i < candidate.conditions; ++i) {
    const int parameter = _conditions[candidate.firstCondition + i].parameter;
    if (_keys[parameter].type == AnimatorParameterType::Trigger) _values[parameter] = 0.0f;
  }
  _recheck = true;
  const AnimatorTransition& t = *candidate.transition;
  // Without a duration the switch is immediate, and the new state enters before the old one exits,
  // the reverse of Play.
  if (t.duration <= 0.0f) {
    const Playing left = _current;
    SetCurrent({t.to, 0.0f});
    return Fire(_current, Hook::Enter) && Fire(left, Hook::Exit);
  }
  // The current state keeps playing and gets its Exit only when Advance finishes the blend.
  _next = {t.to, 0.0f};
  _transitionElapsed = 0.0f;
  _transitionDuration = t.duration;
  return Fire(_next, Hook::Enter);
}

// Time counts in state lengths: 0.5 s at speed 2 in a state of length 4 adds 0.25. It is not
// wrapped at 1, which the loop test in ExitTimeReached depends on; backward play stops at 0.
void Animator::AdvanceTime(Playing& p, float dt) const {
  const StatePlan& s = &p == &_current ? _now : _states[p.state];
  p.time += dt * s.speed / s.length;
  if (p.time < 0.0f) p.time = 0.0f;
}

void Animator::Advance(float scaledDelta, float unscaledDelta) {
  if (_states.empty()) return;  // no controller
  const float dt = (updateUnscaled ? unscaledDelta : scaledDelta) * speed;
  if (!_entered) {
    _entered = true;
    if (!Fire(_current, Hook::Enter)) return;
  }
  // During a blend no Update hook runs and no transition is looked for, so parameter changes wait
  // until it ends.
  if (IsInTransition()) {
    AdvanceTime(_current, dt);
    AdvanceTime(_next, dt);
    _transitionElapsed += dt;
    if (_transitionElapsed >= _transitionDuration) {
      const Playing left = _current;
      // The next state keeps the time it gathered during the blend instead of starting over.
      SetCurrent(_next);
      _next = {};
      _recheck = true;
      if (!Fire(left, Hook::Exit)) return;
    }
  } else {
    const float before = _current.time;
    AdvanceTime(_current, dt);
    // Runs before the transition check, so parameters set by an Update hook count in this same
    // update.
    if (!Fire(_current, Hook::Update)) return;
    if (_recheck || _now.exitTimeCheck) {
      // Cleared before the search, because StartTransition and its hooks may raise it again for
      // the next update.
      _recheck = false;
      if (const Candidate* c = FindTransition(before); c && !StartTransition(*c)) return;
    }
  }
  if (applyRootMotion && (_now.moves || (IsInTransition() && _states[_next.state].moves)))
    ApplyRootMotion(dt);
  BuildPose();
}

void Animator::ApplyRootMotion(float dt) {
  if (dt == 0.0f) return;
  Vector3 v = _now.rootMotion;
  if (IsInTransition()) {
    // A quarter of the way through, the velocity is 0.75 of the current state's plus 0.25 of the
    // next one's. The clamp also covers a negative speed, which drives the elapsed time below
    // zero.
    const float w = std::clamp(_transitionElapsed / _transitionDuration, 0.0f, 1.0f);
    v = v * (1.0f - w) + _states[_next.state].rootMotion * w;
  }
  if (v != Vectors::zero) transform().Translate(v * dt, Space::Self);
}

// Values outside the thresholds use the end clip alone. Between them two neighbours share the
// scale: with thresholds 0 and 2, value 0.5 and scale 0.8, w is 0.25 and the weights are 0.6 and
// 0.2. Thresholds must rise along the list.
void Animator::AddClipWeights(int state, float v, float scale) const {
  const AnimatorState& s = _controller->states[state];
  if (s.blendParameter < 0 || s.blend.empty()) {
    _pose.clips.push_back({s.clip, scale});
    return;
  }
  const auto& b = s.blend;
  if (v <= b.front().threshold || b.size() == 1) {
    _pose.clips.push_back({b.front().clip, scale});
    return;
  }
  if (v >= b.back().threshold) {
    _pose.clips.push_back({b.back().clip, scale});
    return;
  }
  for (size_t i = 0; i + 1 < b.size(); ++i) {
    if (v > b[i + 1].threshold) continue;
    const float span = b[i + 1].threshold - b[i].threshold;
    const float w = span > 0.0f ? (v - b[i].threshold) / span : 1.0f;
    _pose.clips.push_back({b[i].clip, scale * (1.0f - w)});
    _pose.clips.push_back({b[i + 1].clip, scale * w});
    return;
  }
}

// Rebuilt at most once per BuildPose, however often it is asked for. Blend values come from
// _poseBlend, so a parameter set since then does not show until the next BuildPose.
const AnimatorPose& Animator::pose() const {
  if (!_poseStale) return _pose;
  _poseStale = false;
  _pose.clips.clear();
  if (!_controller) {
    _pose = {};
    return _pose;
  }
  _pose.current = Info(_current);
  _pose.inTransition = IsInTransition();
  _pose.next = _pose.inTransition ? Info(_next) : AnimatorStateInfo{};
  _pose.transitionWeight =
      _pose.inTransition ? std::clamp(_transitionElapsed / _transitionDuration, 0.0f, 1.0f) : 0.0f;
  if (_current.state < 0) return _pose;
  // The two scales add up to 1; outside a transition the weight is 0 and the current state takes
  // it all.
  AddClipWeights(_current.state, _poseBlend[0], 1.0f - _pose.transitionWeight);
  if (_pose.inTransition) AddClipWeights(_next.state, _poseBlend[1], _pose.transitionWeight);
  return _pose;
}

}  // namespace engine
