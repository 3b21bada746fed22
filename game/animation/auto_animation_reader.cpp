/*
 * Turns authored JSON into configured AutoAnimation components. AddAutoAnimations() settles where
 * the list comes from, AddEach() finds the target object of each entry and adds the component, and
 * ReadFields() fills it channel by channel. The UI component registered at the end goes straight
 * to ReadFields(), since its object is already known.
 */
#include "game/animation/auto_animation_reader.h"

#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/data/animation_curve_reader.h"
#include "engine/data/json_document.h"
#include "engine/data/resources.h"
#include "game/animation/auto_animation.h"
#include "game/animation/random_animation.h"
#include "game/scene/ui_node_builder.h"

namespace {

constexpr engine::FloatRange kSpeed{-100.0, 100.0};
constexpr size_t kMaxAutoAnimations = 64;
constexpr size_t kMaxPath = 256;

constexpr std::pair<const char*, AutoAnimation::StartTime> kStartTimes[] = {
    {"Default", AutoAnimation::StartTime::Default},
    {"OnEnable", AutoAnimation::StartTime::OnEnable},
    {"OnEnableDelayed", AutoAnimation::StartTime::OnEnableDelayed}};

// A missing channel returns early and leaves its data as it was, so an unmentioned channel of a
// new component stays inactive.
void ReadChannel(const engine::JsonReader& reader, AnimData& data) {
  if (reader.IsMissing()) return;
  const engine::JsonReader channel = reader.Object();
  channel.Read("local", data.local);
  // Each row ties a curve's key to its flag's key, with references into data, so reading a row
  // writes directly to the channel.
  struct Curve {
    const char* curve;
    const char* flag;
    engine::AnimationCurve& target;
    bool& enabled;
  } curves[] = {{"allAnim", "all", data.allAnim, data.all},
                {"x", "xEnabled", data.x, data.xEnabled},
                {"y", "yEnabled", data.y, data.yEnabled},
                {"z", "zEnabled", data.z, data.zEnabled}};
  for (Curve& c : curves) {
    // The curve must be read before the flag so that an explicit flag has the last word: a "y"
    // curve with "yEnabled" false is loaded but its axis stays off.
    if (engine::ReadAnimationCurve(channel.Field(c.curve), c.target)) c.enabled = true;
    channel.Read(c.flag, c.enabled);
  }
}

void AddEach(engine::GameObject& root, const engine::JsonReader& list) {
  for (const engine::JsonReader& entry : list.Elements(kMaxAutoAnimations)) {
    const engine::JsonReader fields = entry.Object();
    std::string path;
    // The path stays empty when the field is absent, which selects root below.
    fields.Read("path", path, kMaxPath);
    engine::GameObject* target = path.empty() ? &root : root.Find(path);
    if (!target) {
      fields.Field("path").Error("names no object of this template");
      // One bad path costs only its own entry; the rest of the list is still read.
      continue;
    }
    ReadFields(fields, *target->AddComponent<AutoAnimation>());
  }
}

}  // namespace

// List entries and the UI component share this function, so a field added here becomes available
// to both.
void ReadFields(const engine::JsonReader& reader, AutoAnimation& animation) {
  reader.ReadEnum("startTime", animation.startTime, kStartTimes);
  ReadChannel(reader.Field("position"), animation.position);
  ReadChannel(reader.Field("rotation"), animation.rotation);
  ReadChannel(reader.Field("scale"), animation.scale);
  reader.Read("applyRootMotion", animation.applyRootMotion);
  reader.Read("loop", animation.loop);
  reader.Read("pingpong", animation.pingpong);
  reader.Read("additiveLoop", animation.additiveLoop);
  reader.Read("speed", animation.speed, kSpeed);
  reader.Read("startDelay", animation.startDelay, engine::JsonRange::kSeconds);
  reader.Read("isEnabled", animation.isEnabled);
  reader.Read("speedMultiplier", animation.speedMultiplier, kSpeed);
}

void AddAutoAnimations(engine::GameObject& root, const engine::JsonReader& node,
                       std::string_view fallbackResource) {
  const engine::JsonReader list = node.Field("autoAnimations");
  std::string resource(fallbackResource);
  // A name given in the node replaces the fallback resource.
  if (list.IsString()) list.Get(resource, kMaxPath);
  // An inline list wins outright: the fallback is then neither loaded nor merged in.
  if (!list.IsMissing() && !list.IsString()) {
    AddEach(root, list);
    return;
  }
  // Having neither a list nor a fallback is normal for a template without animations, so nothing
  // is reported.
  if (resource.empty()) return;
  auto doc = engine::Resources::LoadJson(resource);
  if (!doc) {
    // A resource that fails to load is reported against the node's own field, and no component is
    // added.
    list.Error(doc.error());
    return;
  }
  // The loaded file's field is handled as a list of entries; a resource name there is not followed
  // to a further file.
  AddEach(root, engine::JsonReader(doc.value()->data, doc.value()->file.string()).Field("autoAnimations"));
}

void AddAutoAnimations(engine::GameObject& root, const nlohmann::json& data) {
  AddAutoAnimations(root, engine::JsonReader(data));
}

// Call this before building any controller or UI data that names these types, since they are
// looked up by their registered names.
void RegisterAmbientAnimation() {
  RandomAnimation::Register();
  // {"type": "AutoAnimation", ...the fields above}
  UI::UiNodeBuilder::RegisterComponent(
      "AutoAnimation", [](engine::GameObject& object, const nlohmann::json& data) {
        ReadFields(engine::JsonReader(data), *object.AddComponent<AutoAnimation>());
      });
}
