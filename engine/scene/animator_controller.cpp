/*
 * Builds a controller from JSON and turns the names in it into indices. Load and LoadResource
 * fetch a document, Parse turns text into JSON, and each path ends in FromJson. There parameters
 * are read first, then states, then transitions, because each later step looks up names gathered
 * by the earlier ones. The readers throw when an entry cannot be used; FromJson catches that and
 * Fail turns it into a logged message and null, so callers don't receive a half-built controller.
 * The Find methods then map name hashes to the same indices.
 */
#include "engine/scene/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/data/json_document.h"
#include "engine/data/json_parse.h"
#include "engine/data/json_reader.h"
#include "engine/data/resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries just the reason for a rejected document. FromJson catches it and Fail puts the source in
// front, so the throwing helpers need not know which file they read.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr size_t kMaxParameters = 256;
constexpr size_t kMaxStates = 256;
constexpr size_t kMaxTransitions = 1024;
constexpr size_t kMaxListed = 64;  // blend clips, behaviours and conditions of one entry
constexpr FloatRange kStateLength{1e-6, 3600.0};
constexpr FloatRange kStateSpeed{-100.0, 100.0};
constexpr FloatRange kNormalizedTime{0.0, 1000.0};

constexpr std::pair<const char*, AnimatorParameterType> kParameterTypes[] = {
    {"Float", AnimatorParameterType::Float},
    {"Int", AnimatorParameterType::Int},
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger}};
constexpr std::pair<const char*, AnimatorConditionMode> kConditionModes[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

// A linear search that returns the first match, so a duplicated name resolves to its earliest
// entry: with "Speed", "Fall", "Fall" the name "Fall" gives 1. It throws instead of returning -1,
// since -1 stored in a transition's from or a state's blendParameter already means any state or no
// blending.
int IndexByName(const std::vector<std::string>& names, const std::string& name, const char* what) {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) throw LoadError(fmt::format("unknown {} \"{}\"", what, ShortName(name)));
  return static_cast<int>(it - names.begin());
}

// A name the controller cannot do without.
std::string RequiredName(const JsonReader& r, const char* key) {
  std::string name;
  if (!r.Read(key, name)) throw LoadError(fmt::format("{}: needs the text field '{}'", r.path(), key));
  return name;
}

void ReadParameters(const JsonReader& j, AnimatorController& c) {
  for (const JsonReader& p : j.Field("parameters").Elements(kMaxParameters)) {
    AnimatorParameter param;
    param.name = RequiredName(p, "name");
    param.nameHash = StringToHash(param.name);
    // A parameter without a recognised type rejects the whole controller, unlike a condition's
    // mode, whose read result is not checked.
    if (!p.ReadEnum("type", param.type, kParameterTypes))
      throw LoadError(fmt::format("{}: needs a known 'type'", p.path()));
    // The default may be written as a boolean or a number. Both end up in one float, so true is
    // stored as 1 and false as 0.
    const JsonReader d = p.Field("default");
    bool on = false;
    if (d.Json().is_boolean() && d.Get(on))
      param.defaultValue = on ? 1.0f : 0.0f;
    else
      d.Get(param.defaultValue);
    c.parameters.push_back(std::move(param));
  }
}

std::vector<std::string> ParameterNames(const AnimatorController& c) {
  std::vector<std::string> names;
  for (const auto& p : c.parameters) names.push_back(p.name);
  return names;
}

// Needs the parameters in place, because a blend refers to its parameter by name and stores the
// index.
void ReadStates(const JsonReader& j, AnimatorController& c) {
  const std::vector<std::string> params = ParameterNames(c);
  for (const JsonReader& s : j.Field("states").Elements(kMaxStates)) {
    AnimatorState state;
    state.name = RequiredName(s, "name");
    state.nameHash = StringToHash(state.name);
    // Set before the optional read, so the state's own name serves as the clip name when the entry
    // gives no other.
    state.clip = state.name;
    s.Read("clip", state.clip);
    s.Read("length", state.length, kStateLength);
    s.Read("speed", state.speed, kStateSpeed);
    s.Read("loop", state.loop);
    if (const JsonReader b = s.Field("blend").Object(); !b.IsMissing()) {
      state.blendParameter = IndexByName(params, RequiredName(b, "parameter"), "parameter");
      for (const JsonReader& clip : b.Field("clips").Elements(kMaxListed)) {
        BlendClip entry{RequiredName(clip, "clip"), 0.0f};
        clip.Read("threshold", entry.threshold);
        state.blend.push_back(std::move(entry));
      }
      // Clips may be listed in any order, but the blend list must be sorted by threshold. The
      // stable sort keeps file order among equals: thresholds 1, 0, 1 become 0, 1, 1 with the
      // first listed 1 still ahead of the other.
      std::stable_sort(state.blend.begin(), state.blend.end(),
                       [](const BlendClip& x, const BlendClip& y) { return x.threshold < y.threshold; });
    }
    s.Read("rootMotion", state.rootMotion, JsonRange::kWorldPlace);
    // The whole entry is kept, not just its type, so a behaviour's own fields stay available. It
    // gets a JSON object of its own, so the controller does not depend on the source document
    // staying alive.
    for (const JsonReader& b : s.Field("behaviours").Elements(kMaxListed))
      state.behaviours.push_back({RequiredName(b, "type"), std::make_shared<const nlohmann::json>(b.Json())});
    c.states.push_back(std::move(state));
  }
  // With one state guaranteed, the initial defaultState of 0 is a valid index.
  if (c.states.empty()) throw LoadError("a controller needs at least one state");
}

std::vector<std::string> StateNames(const AnimatorController& c) {
  std::vector<std::string> names;
  for (const auto& s : c.states) names.push_back(s.name);
  return names;
}

// Runs last, since it resolves names against both the parameters and the states.
void ReadTransitions(const JsonReader& j, AnimatorController& c) {
  const std::vector<std::string> params = ParameterNames(c), states = StateNames(c);
  for (const JsonReader& t : j.Field("transitions").Elements(kMaxTransitions)) {
    AnimatorTransition tr;
    const std::string from = RequiredName(t, "from");
    // "Any" is tested before the lookup, so a state with that name can be a target but not a
    // source.
    tr.from = from == "Any" ? AnimatorTransition::kAnyState : IndexByName(states, from, "state");
    tr.to = IndexByName(states, RequiredName(t, "to"), "state");
    t.Read("duration", tr.duration, JsonRange::kSeconds);
    t.Read("canTransitionToSelf", tr.canTransitionToSelf);
    // The result of the read doubles as the flag: the presence of a usable "exitTime" is what
    // makes the transition wait for one.
    tr.hasExitTime = t.Read("exitTime", tr.exitTime, kNormalizedTime);
    for (const JsonReader& cond : t.Field("conditions").Elements(kMaxListed)) {
      AnimatorCondition ac;
      ac.parameter = IndexByName(params, RequiredName(cond, "parameter"), "parameter");
      cond.ReadEnum("mode", ac.mode, kConditionModes);
      cond.Read("threshold", ac.threshold);
      tr.conditions.push_back(ac);
    }
    // Such a transition would have nothing to decide when it fires. The message takes the source
    // from the text because tr.from can be -1, which must not index states; tr.to came from
    // IndexByName and is a valid index.
    if (!tr.hasExitTime && tr.conditions.empty())
      throw LoadError(fmt::format("the transition from {} to {} has neither conditions nor an exit time",
                                  ShortName(from), ShortName(c.states[static_cast<size_t>(tr.to)].name)));
    c.transitions.push_back(std::move(tr));
  }
}

// Returns null so that callers can log, report and leave in one return statement. The error
// pointer is optional.
std::shared_ptr<const AnimatorController> Fail(std::string_view source, const std::string& why,
                                               std::string* error) {
  const std::string text = fmt::format("AnimatorController: {}: {}", source, why);
  Log::Error(text);
  if (error) *error = text;
  return nullptr;
}

}  // namespace

// The catch takes std::exception, so errors from the JSON or standard library become a logged null
// as well as LoadError.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const json& j, std::string_view source,
                                                                       std::string* error) {
  try {
    const JsonReader r(j, std::string(source));
    if (!r.IsObject()) throw LoadError("a controller must be a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = std::string(source);
    r.Read("name", c->name);
    ReadParameters(r, *c);
    ReadStates(r, *c);
    ReadTransitions(r, *c);
    std::string defaultState;
    // A named default must exist or the load fails; without one, index 0 stays. This has to follow
    // ReadStates, which fills the list being searched.
    if (r.Read("defaultState", defaultState))
      c->defaultState = IndexByName(StateNames(*c), defaultState, "state");
    return c;
  } catch (const std::exception& e) {
    return Fail(source, e.what(), error);
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string_view source,
                                                                    std::string* error) {
  json j;
  if (const auto parseError = ParseJson(text, j))
    return Fail(source,
                fmt::format("malformed JSON at line {}, column {}: {}", parseError->line, parseError->column,
                            parseError->reason),
                error);
  return FromJson(j, source, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path, "cannot open the file", nullptr);
  // The buffer is one byte larger than the limit. A file of exactly the limit passes, while a
  // longer one fills the extra byte and is refused below without asking for its size. A short read
  // is expected, and gcount trims the text to what arrived.
  std::string text(Resources::kMaxResourceBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > Resources::kMaxResourceBytes) return Fail(path, "the file is too large", nullptr);
  return Parse(text, path);
}

std::shared_ptr<const AnimatorController> AnimatorController::LoadResource(std::string_view name) {
  auto doc = Resources::LoadJson(name);
  if (!doc) return Fail(name, doc.error(), nullptr);
  // The file path is passed as the source, so it appears in messages and is the controller's name
  // unless the JSON sets one.
  return FromJson(doc.value()->data, doc.value()->file.string());
}

// Returns the first parameter with this hash, or -1. If two names share a hash, the later one
// cannot be reached this way.
int AnimatorController::FindParameter(int32_t hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

// The -1 for an unknown state has the same value as AnimatorTransition::kAnyState, so check it
// before storing or indexing with it.
int AnimatorController::FindState(int32_t hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
