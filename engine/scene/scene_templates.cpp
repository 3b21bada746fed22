/*
 * Builds particle objects from JSON. The registered builder wraps its data in a JsonReader,
 * creates an object in the current world, applies the particle settings if there are any, then
 * does the same for the children beneath it. The settings are written straight onto the component,
 * field by field, so whatever the JSON leaves out stays as the component had it.
 * RegisterSceneTemplates has to run before a template can ask for "ParticleEffect" by name.
 */
#include "engine/scene/scene_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/scene/particle_system.h"

namespace engine {
namespace {

using nlohmann::json;

// A particle system's numbers: counts fit a screenful of effects, rates and sizes stay sane.
constexpr int32_t kMaxParticles = 10000;
constexpr size_t kMaxBursts = 64;
constexpr size_t kMaxEffectChildren = 64;
// An emission rate cannot go below zero, while speed and gravity accept both signs.
constexpr FloatRange kRate{0.0, 10000.0};
constexpr FloatRange kSpeed{-100000.0, 100000.0};
constexpr FloatRange kGravity{-10000.0, 10000.0};

// The strings in these tables are the spellings accepted in JSON, so renaming one breaks authored
// data, and a new enum value needs a row before a file can select it.
constexpr std::pair<const char*, ParticleShape> kShapes[] = {
    {"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}};
constexpr std::pair<const char*, ParticleSimulationSpace> kSpaces[] = {
    {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
constexpr std::pair<const char*, ParticleStopAction> kStopActions[] = {
    {"None", ParticleStopAction::None},
    {"Disable", ParticleStopAction::Disable},
    {"Destroy", ParticleStopAction::Destroy}};

// A constant, or [min, max].
void ReadMinMax(const JsonReader& r, const char* key, MinMaxFloat& out, FloatRange range) {
  const JsonReader field = r.Field(key);
  if (field.IsArray()) {
    Vector2 v{out.min, out.max};
    // Assigned only after a successful read, so a rejected pair leaves both ends unchanged. [0.3,
    // 0.6] gives min 0.3 and max 0.6.
    if (field.Get(v, range)) out = {v.x, v.y};
    return;
  }
  float constant = 0.0f;
  if (field.Get(constant, range)) out = MinMaxFloat(constant);
}

void ReadEmission(const JsonReader& r, ParticleSystem& p) {
  r.Read("rateOverTime", p.rateOverTime, kRate);
  const JsonReader bursts = r.Field("bursts");
  // Without the key the existing bursts stay; with it the list is replaced rather than extended,
  // so an empty array removes them all.
  if (bursts.IsMissing()) return;
  p.bursts.clear();
  for (const JsonReader& b : bursts.Elements(kMaxBursts)) {
    ParticleBurst burst;
    b.Read("time", burst.time, JsonRange::kSeconds);
    b.Read("count", burst.count, JsonRange::Count(kMaxParticles));
    p.bursts.push_back(burst);
  }
}

void ReadShape(const JsonReader& r, ParticleSystem& p) {
  r.ReadEnum("shape", p.shape, kShapes);
  r.Read("shapeAngle", p.shapeAngle, JsonRange::kDegrees);
  r.Read("shapeRadius", p.shapeRadius, JsonRange::kWorldSize);
  r.Read("shapeBoxSize", p.shapeBoxSize, JsonRange::kWorldSize);
}

void ReadLooks(const JsonReader& r, ParticleSystem& p) {
  r.Read("startColor", p.startColor);
  if (const JsonReader c = r.Field("colorOverLifetime").Object(); !c.IsMissing()) {
    // The object's presence switches the effect on; there is no separate flag in the JSON. An end
    // that is not given keeps the component's colour.
    p.colorOverLifetime = true;
    c.Read("start", p.colorOverLifetimeStart);
    c.Read("end", p.colorOverLifetimeEnd);
  }
  if (const JsonReader m = r.Field("material").Object(); !m.IsMissing()) {
    std::string shader = "Particles/Unlit";
    m.Read("shader", shader);
    // The shader name is read first because the material is constructed from it. This replaces the
    // component's material pointer instead of editing the material it held.
    p.material = std::make_shared<Material>(shader);
    Color color;
    if (m.Read("color", color)) p.material->SetColor(color);
  }
}

GameObject* BuildEffect(const JsonReader& data, GameObject* parent) {
  std::string name = "ParticleEffect";
  data.Read("name", name);
  GameObject* go = World::Current()->CreateObject(name, parent);
  Vector3 position{0.0f};
  // The position is local, so a child with [0, 0.1, 0] is offset from its parent, not from the
  // world origin.
  if (data.Read("position", position, JsonRange::kWorldPlace)) go->transform().SetLocalPosition(position);
  // The component is added only when there are settings for it, so an object without "particles"
  // can serve as a plain parent for its children.
  if (const JsonReader particles = data.Field("particles").Object(); !particles.IsMissing())
    ReadParticleSettings(particles, *go->AddComponent<ParticleSystem>());
  // Each child is a full effect of its own and may have children too; the limit applies to one
  // object's list, not to the whole tree.
  for (const JsonReader& child : data.Field("children").Elements(kMaxEffectChildren))
    if (const JsonReader c = child.Object(); !c.IsMissing()) BuildEffect(c, go);
  return go;
}

}  // namespace

void ReadParticleSettings(const json& j, ParticleSystem& p) { ReadParticleSettings(JsonReader(j), p); }

void ReadParticleSettings(const JsonReader& r, ParticleSystem& p) {
  r.Read("duration", p.duration, JsonRange::kSeconds);
  r.Read("looping", p.looping);
  r.Read("playOnAwake", p.playOnAwake);
  r.Read("startDelay", p.startDelay, JsonRange::kSeconds);
  ReadMinMax(r, "startLifetime", p.startLifetime, JsonRange::kSeconds);
  ReadMinMax(r, "startSpeed", p.startSpeed, kSpeed);
  ReadMinMax(r, "startSize", p.startSize, JsonRange::kWorldSize);
  r.Read("gravityModifier", p.gravityModifier, kGravity);
  r.Read("useUnscaledTime", p.useUnscaledTime);
  r.ReadEnum("simulationSpace", p.simulationSpace, kSpaces);
  r.ReadEnum("stopAction", p.stopAction, kStopActions);
  int32_t maxParticles = 0;
  // The cap goes through its setter, and only after a successful read, so the placeholder 0 above
  // is not applied by mistake.
  if (r.Read("maxParticles", maxParticles, JsonRange::Count(kMaxParticles))) p.SetMaxParticles(maxParticles);
  ReadEmission(r, p);
  ReadShape(r, p);
  ReadLooks(r, p);
}

void RegisterSceneTemplates() {
  Templates::RegisterBuilder("ParticleEffect", [](const json& data, GameObject* parent) {
    return BuildEffect(JsonReader(data), parent);
  });
}

}  // namespace engine
