#pragma once
// Plays an animator controller: parameters by name or hash, the current state and the
// transition in progress, the behaviours attached to states, and a pose (state, normalised time,
// clip weights) the renderer uses to pose figures. The scene system advances it after Update by
// the scaled delta (the unscaled one with updateUnscaled) times speed.
//
// Each update: a transition in progress advances and, at its end, the left state exits. Without
// one, the current state's time advances, then the first transition that may fire starts (any-
// state transitions first, then the current state's, in authored order): its conditions hold and,
// with an exit time, the state's normalised time has reached it (crossed it in this loop for a
// looping state). The triggers it tested are consumed; a trigger that fires nothing stays set.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/scene/animator_controller.h"
#include "engine/scene/state_machine_behaviour.h"

namespace engine {

struct AnimatorStateInfo {
  int32_t nameHash = 0;
  std::string_view name;
  float normalizedTime = 0.0f;  // whole loops plus the fraction of the current one
  float length = 0.0f;          // seconds
  float speed = 1.0f;
  bool loop = false;

  bool IsName(std::string_view n) const { return name == n; }
};

struct ClipWeight {
  std::string_view clip;
  float weight = 0.0f;
};

// The clips of a pose: at most two from each of two states, kept in place so a pose allocates
// nothing.
class ClipWeights {
 public:
  static constexpr size_t kCapacity = 4;
  ClipWeights() = default;
  ClipWeights(std::initializer_list<ClipWeight> clips) {
    for (const ClipWeight& c : clips) push_back(c);
  }
  void push_back(const ClipWeight& c) {
    if (_count < kCapacity) _items[_count++] = c;
  }
  void clear() { _count = 0; }
  size_t size() const { return _count; }
  bool empty() const { return _count == 0; }
  const ClipWeight& operator[](size_t i) const { return _items[i]; }
  const ClipWeight* begin() const { return _items.data(); }
  const ClipWeight* end() const { return _items.data() + _count; }

 private:
  std::array<ClipWeight, kCapacity> _items{};
  size_t _count = 0;
};

struct AnimatorPose {
  AnimatorStateInfo current;
  AnimatorStateInfo next;  // valid while inTransition
  bool inTransition = false;
  float transitionWeight = 0.0f;  // 0 at the start of the transition, 1 at its end
  ClipWeights clips;              // weights over both states, summing to 1
};

class Animator : public Behaviour {
 public:
  bool applyRootMotion = false;
  bool updateUnscaled = false;
  float speed = 1.0f;

  // Sets the controller: parameters take their defaults, behaviours are made for this animator
  // and the default state is entered at the next update.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return _controller; }

  static constexpr int32_t StringToHash(std::string_view name) { return engine::StringToHash(name); }

  // Setting or reading a parameter the controller lacks logs one warning per name. Setting a
  // value a parameter already has changes nothing.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int32_t hash, float value) {  // inline: often set every physics step
    if (const int i = FindKey(hash, AnimatorParameterType::Float); i >= 0)
      SetValue(i, value);
    else
      Warn(hash, "SetFloat");
  }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int32_t hash) const;
  void SetInteger(std::string_view name, int32_t value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int32_t hash, int32_t value);
  int32_t GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int32_t GetInteger(int32_t hash) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int32_t hash, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t hash) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int32_t hash);

  // Jumps to a state at once (no blend): the current state exits, the new one enters.
  void Play(std::string_view state, float normalizedTime = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const { return Info(_current); }
  AnimatorStateInfo GetNextAnimatorStateInfo() const;
  bool IsInTransition() const { return _next.state >= 0; }
  // Built when asked, from what the animator held when it last advanced or changed state.
  const AnimatorPose& pose() const;

  // Adds a behaviour to a state of the controller (by name); false when there is no such state.
  bool AddStateBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
  // The first behaviour of type T on any state.
  template <class T>
  T* GetBehaviour() const {
    for (const auto& list : _behaviours)
      for (const auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // One update of dt seconds; the scene system calls it.
  void Advance(float scaledDelta, float unscaledDelta);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    int state = -1;
    float time = 0.0f;  // normalised
  };
  enum class Hook { Enter, Update, Exit };

  // What each update reads of a state, copied out of the controller into one small array.
  struct StatePlan {
    float speed = 1.0f, length = 1.0f;
    int32_t blendParameter = -1;
    uint32_t firstCandidate = 0, candidates = 0;  // its transitions in _candidates, in check order
    uint64_t reads = 0;  // the parameters those transitions test (bit i: parameter i, 63: 63 on)
    Vector3 rootMotion{0.0f};
    bool moves = false;  // rootMotion is not zero
    uint8_t hooks = 0;   // of its behaviours
    bool loop = true;
    bool exitTimeCheck = false;  // a candidate waits for an exit time: checked every update
  };

  AnimatorStateInfo Info(const Playing& p) const;
  int Parameter(int32_t hash, AnimatorParameterType type, const char* operation) const;
  // The parameter of that hash and type, or -1 (none, or another type).
  int FindKey(int32_t hash, AnimatorParameterType type) const {
    for (size_t i = 0; i < _keys.size(); ++i)
      if (_keys[i].hash == hash) return _keys[i].type == type ? static_cast<int>(i) : -1;
    return -1;
  }
  // Logs, once per hash, that the parameter is not there (with that type).
  void Warn(int32_t hash, const char* operation) const;
  // A transition a state checks, with its conditions copied beside the others'.
  struct Candidate {
    const AnimatorTransition* transition;
    uint32_t firstCondition, conditions;  // in _conditions
    float exitTime;
    bool hasExitTime;
  };
  bool ConditionsHold(const Candidate& c) const;
  bool ExitTimeReached(const Candidate& c, float before, float after) const;
  const Candidate* FindTransition(float before) const;
  bool StartTransition(const Candidate& c);  // false as Fire
  // Runs one hook of a state's behaviours; false when one destroyed this animator or swapped its
  // controller.
  bool Fire(const Playing& p, Hook hook) {
    if (p.state < 0) return true;
    const uint8_t hooks = &p == &_current ? _now.hooks : _states[p.state].hooks;
    return !(hooks & HookBit(hook)) || FireBehaviours(p, hook);
  }
  bool FireBehaviours(const Playing& p, Hook hook);
  static uint8_t HookBit(Hook hook) {
    return hook == Hook::Enter    ? StateMachineBehaviour::kOnEnter
           : hook == Hook::Update ? StateMachineBehaviour::kOnUpdate
                                  : StateMachineBehaviour::kOnExit;
  }
  void AdvanceTime(Playing& p, float dt) const;
  void ApplyRootMotion(float dt);
  // Records what the pose is made of now; pose() builds it from that when asked.
  void BuildPose() {
    _poseBlend[0] = _now.blendParameter >= 0 ? _values[_now.blendParameter] : 0.0f;
    _poseBlend[1] = BlendValue(_next);
    _poseStale = true;
  }
  float BlendValue(const Playing& p) const {
    const int parameter = p.state >= 0 ? _states[p.state].blendParameter : -1;
    return parameter >= 0 ? _values[parameter] : 0.0f;
  }
  void AddClipWeights(int state, float value, float scale) const;
  void SetValue(int index, float value) {
    if (_values[index] == value) return;
    _values[index] = value;
    // Only a parameter the current state's transitions test can make one of them fire.
    if (_current.state < 0 || (_now.reads >> std::min(index, 63)) & 1) _recheck = true;
  }
  void SetCurrent(Playing p) {
    _current = p;
    _now = p.state >= 0 ? _states[p.state] : StatePlan{};
  }

  // Read or written by every update, kept together at the front.
  Playing _current, _next;
  float _transitionElapsed = 0.0f, _transitionDuration = 0.0f;
  // The blend parameters of the current and the next state when the animator last advanced or
  // changed state: pose() builds from them and the playing state, which only those steps change.
  float _poseBlend[2] = {0.0f, 0.0f};
  bool _entered = false;
  // The transitions are checked again: a parameter they test changed or the state did.
  // Otherwise only states whose transitions wait for an exit time check them.
  bool _recheck = true;
  mutable bool _poseStale = true;
  StatePlan _now;  // the current state's plan, copied here when the state changes
  std::vector<StatePlan> _states;
  std::vector<float> _values;  // one per parameter
  // Read when something changes.
  struct ParameterKey {
    int32_t hash;
    AnimatorParameterType type;
  };
  std::vector<ParameterKey> _keys;  // of the parameters
  std::vector<Candidate> _candidates;
  std::vector<AnimatorCondition> _conditions;
  std::shared_ptr<const AnimatorController> _controller;
  std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> _behaviours;  // per state
  mutable std::vector<int32_t> _warned;
  uint32_t _serial = 0;  // bumped by SetController
  mutable AnimatorPose _pose;
};

}  // namespace engine
