#pragma once
// Code attached to an animator state: entered when a transition into the state begins (or the
// animator starts in it), updated each frame it is current, exited when the transition out of it
// ends. Each animator gets its own instances. Types named in controller JSON are made through the
// registry, so register them (with a factory reading the entry's fields) before loading.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>(const nlohmann::json& data)>;

  // The hooks a behaviour implements: the animator calls no other, so a state whose behaviours
  // only act on entry costs nothing while it plays. All three unless a behaviour says otherwise.
  enum HookMask : uint8_t { kOnEnter = 1, kOnUpdate = 2, kOnExit = 4, kAllHooks = 7 };

  virtual ~StateMachineBehaviour() = default;
  virtual uint8_t Hooks() const { return kAllHooks; }
  virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
  virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}

  static void RegisterType(std::string type, Factory factory);
  // A new behaviour of a registered type, or null when the type is unknown.
  static std::unique_ptr<StateMachineBehaviour> Create(std::string_view type, const nlohmann::json& data);
};

}  // namespace engine
