#pragma once
// Template builders of the scene module. "ParticleEffect" builds an object (with optional child
// objects) carrying particle systems:
//   { "template": "ParticleEffect", "name": "BloodSmash", "position": [0, 0, 0],
//     "particles": { "duration": 1, "looping": false, "playOnAwake": true, "startDelay": 0,
//                    "startLifetime": [0.3, 0.6], "startSpeed": 3, "startSize": 0.1, "startColor": "#AA0000",
//                    "gravityModifier": 1, "simulationSpace": "World", "useUnscaledTime": false,
//                    "stopAction": "Destroy", "maxParticles": 50, "rateOverTime": 0,
//                    "bursts": [{"time": 0, "count": 20}], "shape": "Sphere", "shapeAngle": 25,
//                    "shapeRadius": 0.1, "shapeBoxSize": [1, 1, 1],
//                    "colorOverLifetime": {"start": "#FFFFFF", "end": "#FFFFFF00"},
//                    "material": {"shader": "Particles/Unlit", "color": "#FFFFFF"} },
//     "children": [ { "name": "Sparks", "position": [0, 0.1, 0], "particles": { ... } } ] }
// A number or [min, max] gives a MinMaxFloat. Absent fields keep the component's defaults.
#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonReader;
class JsonReader;
class ParticleSystem;

// Registers the builders with Templates.
void RegisterSceneTemplates();
// Applies authored particle settings (the "particles" object above); a value that cannot be
// used is logged with its file and field and keeps the component's default.
void ReadParticleSettings(const nlohmann::json& data, ParticleSystem& system);
// The same, with field paths named from where r sits in its file ("particles.duration").
void ReadParticleSettings(const JsonReader& r, ParticleSystem& system);

}  // namespace engine
