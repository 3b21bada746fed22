#include "engine/scene/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/data/json_math.h"
#include "engine/data/resources.h"

namespace engine {
namespace {

using nlohmann::json;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

template <class E>
E ParseEnum(const json& value, std::initializer_list<std::pair<const char*, E>> names, const char* what) {
  const std::string text = value.get<std::string>();
  for (const auto& [n, e] : names)
    if (text == n) return e;
  throw LoadError(fmt::format("unknown {} \"{}\"", what, text));
}

int IndexByName(const std::vector<std::string>& names, const std::string& name, const char* what) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) throw LoadError(fmt::format("unknown {} \"{}\"", what, name));
  return static_cast<int>(it - names.begin());
}

void ReadParameters(const json& j, AnimatorController& c) {
  for (const json& p : j.value("parameters", json::array())) {
    AnimatorParameter param;
    param.name = p.at("name").get<std::string>();
    param.nameHash = StringToHash(param.name);
    param.type = ParseEnum<AnimatorParameterType>(p.at("type"),
                                                  {{"Float", AnimatorParameterType::Float},
                                                   {"Int", AnimatorParameterType::Int},
                                                   {"Bool", AnimatorParameterType::Bool},
                                                   {"Trigger", AnimatorParameterType::Trigger}},
                                                  "parameter type");
    if (p.contains("default")) {
      const json& d = p.at("default");
      param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
    }
    c.parameters.push_back(std::move(param));
  }
}

std::vector<std::string> ParameterNames(const AnimatorController& c) {
  std::vector<std::string> names;
  for (const auto& p : c.parameters) names.push_back(p.name);
  return names;
}

void ReadStates(const json& j, AnimatorController& c) {
  const std::vector<std::string> params = ParameterNames(c);
  for (const json& s : j.at("states")) {
    AnimatorState state;
    state.name = s.at("name").get<std::string>();
    state.nameHash = StringToHash(state.name);
    state.clip = s.value("clip", state.name);
    state.length = s.value("length", 1.0f);
    if (!(state.length > 0.0f))
      throw LoadError(fmt::format("state \"{}\" has a length that is not positive", state.name));
    state.speed = s.value("speed", 1.0f);
    state.loop = s.value("loop", true);
    if (s.contains("blend")) {
      const json& b = s.at("blend");
      state.blendParameter = IndexByName(params, b.at("parameter").get<std::string>(), "parameter");
      for (const json& clip : b.at("clips"))
        state.blend.push_back({clip.at("clip").get<std::string>(), clip.at("threshold").get<float>()});
      std::stable_sort(state.blend.begin(), state.blend.end(),
                       [](const BlendClip& x, const BlendClip& y) { return x.threshold < y.threshold; });
    }
    if (s.contains("rootMotion")) state.rootMotion = s.at("rootMotion").get<Vector3>();
    for (const json& b : s.value("behaviours", json::array()))
      state.behaviours.push_back({b.at("type").get<std::string>(), b});
    c.states.push_back(std::move(state));
  }
  if (c.states.empty()) throw LoadError("a controller needs at least one state");
}

std::vector<std::string> StateNames(const AnimatorController& c) {
  std::vector<std::string> names;
  for (const auto& s : c.states) names.push_back(s.name);
  return names;
}

void ReadTransitions(const json& j, AnimatorController& c) {
  const std::vector<std::string> params = ParameterNames(c), states = StateNames(c);
  for (const json& t : j.value("transitions", json::array())) {
    AnimatorTransition tr;
    const std::string from = t.at("from").get<std::string>();
    tr.from = from == "Any" ? AnimatorTransition::kAnyState : IndexByName(states, from, "state");
    tr.to = IndexByName(states, t.at("to").get<std::string>(), "state");
    tr.duration = std::max(0.0f, t.value("duration", 0.0f));
    tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
    if (t.contains("exitTime") && !t.at("exitTime").is_null()) {
      tr.hasExitTime = true;
      tr.exitTime = std::max(0.0f, t.at("exitTime").get<float>());
    }
    for (const json& cond : t.value("conditions", json::array())) {
      AnimatorCondition ac;
      ac.parameter = IndexByName(params, cond.at("parameter").get<std::string>(), "parameter");
      ac.mode = ParseEnum<AnimatorConditionMode>(cond.value("mode", json("If")),
                                                 {{"If", AnimatorConditionMode::If},
                                                  {"IfNot", AnimatorConditionMode::IfNot},
                                                  {"Greater", AnimatorConditionMode::Greater},
                                                  {"Less", AnimatorConditionMode::Less},
                                                  {"Equals", AnimatorConditionMode::Equals},
                                                  {"NotEqual", AnimatorConditionMode::NotEqual}},
                                                 "condition mode");
      ac.threshold = cond.value("threshold", 0.0f);
      tr.conditions.push_back(ac);
    }
    if (!tr.hasExitTime && tr.conditions.empty())
      throw LoadError(fmt::format("the transition from {} to {} has neither conditions nor an exit time",
                                  from, c.states[tr.to].name));
    c.transitions.push_back(std::move(tr));
  }
}

std::shared_ptr<const AnimatorController> Fail(std::string_view source, const std::string& why,
                                               std::string* error) {
  const std::string text = fmt::format("AnimatorController: {}: {}", source, why);
  Log::Error(text);
  if (error) *error = text;
  return nullptr;
}

}  // namespace

int32_t StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, std::string_view source,
                                                                       std::string* error) {
  try {
    auto c = std::make_shared<AnimatorController>();
    c->name = j.value("name", std::string(source));
    ReadParameters(j, *c);
    ReadStates(j, *c);
    ReadTransitions(j, *c);
    if (j.contains("defaultState"))
      c->defaultState = IndexByName(StateNames(*c), j.at("defaultState").get<std::string>(), "state");
    return c;
  } catch (const std::exception& e) {
    return Fail(source, e.what(), error);
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string_view source,
                                                                    std::string* error) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    return Fail(source, e.what(), error);
  }
  return FromJson(j, source, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot open the file", nullptr);
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadResource(std::string_view name) {
  auto doc = Resources::LoadJson(name);
  if (!doc) return Fail(name, doc.error(), nullptr);
  return FromJson(doc.value()->data, doc.value()->file.string());
}

int AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindState(int32_t hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
