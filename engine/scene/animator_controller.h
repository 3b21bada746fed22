#pragma once
// An animation controller asset: parameters, states (a state may blend clips by a float
// parameter), transitions and the behaviours attached to states. Loaded from JSON:
//   { "parameters": [ {"name": "Speed", "type": "Float", "default": 0}, {"name": "Fall", "type":
//   "Trigger"} ],
//     "defaultState": "Idle",
//     "states": [ {"name": "Idle", "length": 1, "loop": true, "speed": 1, "clip": "Idle",
//                  "blend": {"parameter": "IdleBlend", "clips": [{"clip": "Idle0", "threshold": 0}, ...]},
//                  "rootMotion": [0, 0, 0.5],
//                  "behaviours": [{"type": "PickIdle", "blendName": "IdleBlend", "count": 4}]} ],
//     "transitions": [ {"from": "Any", "to": "Fallen", "duration": 0.1, "canTransitionToSelf": false,
//                       "exitTime": 0.9, "conditions": [{"parameter": "Fall", "mode": "If"}]} ] }
// Types: Float, Int, Bool, Trigger. Modes: If, IfNot (bool / trigger), Greater, Less, Equals,
// NotEqual (with "threshold"). "exitTime" (normalised) is optional; "duration" is in seconds.
// "rootMotion" ([x, y, z]) is the body's velocity (units per second, in the object's space) while the state
// plays with root motion on. The default state is the first one when none is named.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  int parameter = 0;  // index into parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

struct BlendClip {
  std::string clip;
  float threshold = 0.0f;
};

struct StateBehaviourEntry {
  std::string type;
  std::shared_ptr<const nlohmann::json> data;  // the entry's JSON, shared by copies of the controller
};

struct AnimatorState {
  std::string name;
  int32_t nameHash = 0;
  std::string clip;  // the clip when the state does not blend
  float length = 1.0f;
  float speed = 1.0f;
  bool loop = true;
  int blendParameter = -1;       // index into parameters, -1: no blending
  std::vector<BlendClip> blend;  // sorted by threshold
  Vector3 rootMotion{0.0f};
  std::vector<StateBehaviourEntry> behaviours;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  // The controller described by json, or null with the reason in error (source names the file).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json,
                                                            std::string_view source,
                                                            std::string* error = nullptr);
  // Parses JSON text; malformed text reports its line and column.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view source,
                                                         std::string* error = nullptr);
  // Reads a JSON file; every failure is logged with the path and gives null.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
  // Reads the JSON resource of that name ("Animators/Hero"), logging failures as Load does.
  static std::shared_ptr<const AnimatorController> LoadResource(std::string_view name);

  int FindParameter(int32_t nameHash) const;
  int FindState(int32_t nameHash) const;
};

// The engine's name hash for parameters and states (32-bit FNV-1a). Constant for a constant
// name, so callers keep a hash instead of hashing a name on every call.
constexpr int32_t StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (const char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace engine
