#include "engine/scene/scene_templates.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_math.h"
#include "engine/data/templates.h"
#include "engine/scene/particle_system.h"

namespace engine {
namespace {

using nlohmann::json;

MinMaxFloat ReadMinMax(const json& j) {
  if (j.is_array()) return {j.at(0).get<float>(), j.at(1).get<float>()};
  return {j.get<float>()};
}

template <class E>
E ReadEnum(const json& j, std::initializer_list<std::pair<const char*, E>> names) {
  const std::string text = j.get<std::string>();
  for (const auto& [n, e] : names)
    if (text == n) return e;
  throw std::invalid_argument("unknown value \"" + text + "\"");
}

template <class T>
void Read(const json& j, const char* key, T& out) {
  if (j.contains(key)) j.at(key).get_to(out);
}

void ReadMinMax(const json& j, const char* key, MinMaxFloat& out) {
  if (j.contains(key)) out = ReadMinMax(j.at(key));
}

void ReadEmission(const json& j, ParticleSystem& p) {
  Read(j, "rateOverTime", p.rateOverTime);
  if (!j.contains("bursts")) return;
  p.bursts.clear();
  for (const json& b : j.at("bursts")) p.bursts.push_back({b.value("time", 0.0f), b.at("count").get<int>()});
}

void ReadShape(const json& j, ParticleSystem& p) {
  if (j.contains("shape"))
    p.shape = ReadEnum<ParticleShape>(
        j.at("shape"),
        {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}});
  Read(j, "shapeAngle", p.shapeAngle);
  Read(j, "shapeRadius", p.shapeRadius);
  Read(j, "shapeBoxSize", p.shapeBoxSize);
}

void ReadLooks(const json& j, ParticleSystem& p) {
  Read(j, "startColor", p.startColor);
  if (j.contains("colorOverLifetime")) {
    const json& c = j.at("colorOverLifetime");
    p.colorOverLifetime = true;
    Read(c, "start", p.colorOverLifetimeStart);
    Read(c, "end", p.colorOverLifetimeEnd);
  }
  if (j.contains("material")) {
    const json& m = j.at("material");
    p.material = std::make_shared<Material>(m.value("shader", std::string("Particles/Unlit")));
    if (m.contains("color")) p.material->SetColor(m.at("color").get<Color>());
  }
}

GameObject* BuildEffect(const json& data, GameObject* parent) {
  GameObject* go = World::Current()->CreateObject(data.value("name", std::string("ParticleEffect")), parent);
  if (data.contains("position")) go->transform().SetLocalPosition(data.at("position").get<Vector3>());
  if (data.contains("particles"))
    ReadParticleSettings(data.at("particles"), *go->AddComponent<ParticleSystem>());
  for (const json& child : data.value("children", json::array())) BuildEffect(child, go);
  return go;
}

}  // namespace

void ReadParticleSettings(const json& j, ParticleSystem& p) {
  Read(j, "duration", p.duration);
  Read(j, "looping", p.looping);
  Read(j, "playOnAwake", p.playOnAwake);
  Read(j, "startDelay", p.startDelay);
  ReadMinMax(j, "startLifetime", p.startLifetime);
  ReadMinMax(j, "startSpeed", p.startSpeed);
  ReadMinMax(j, "startSize", p.startSize);
  Read(j, "gravityModifier", p.gravityModifier);
  Read(j, "useUnscaledTime", p.useUnscaledTime);
  if (j.contains("simulationSpace"))
    p.simulationSpace = ReadEnum<ParticleSimulationSpace>(
        j.at("simulationSpace"),
        {{"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}});
  if (j.contains("stopAction"))
    p.stopAction =
        ReadEnum<ParticleStopAction>(j.at("stopAction"), {{"None", ParticleStopAction::None},
                                                          {"Disable", ParticleStopAction::Disable},
                                                          {"Destroy", ParticleStopAction::Destroy}});
  if (j.contains("maxParticles")) p.SetMaxParticles(j.at("maxParticles").get<int>());
  ReadEmission(j, p);
  ReadShape(j, p);
  ReadLooks(j, p);
}

void RegisterSceneTemplates() { Templates::RegisterBuilder("ParticleEffect", BuildEffect); }

}  // namespace engine
