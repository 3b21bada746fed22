#pragma once
// What the shell's hooks need in a scene: the marketing SDK's object, the performance test and
// the confetti's UI components. The main scene's builder calls these; app and tests call
// RegisterHookTypes (through Game::RegisterGameTemplates) before building a scene.
#include <nlohmann/json_fwd.hpp>

class GameManager;

namespace engine {
class GameObject;
}

namespace Game {

// The SDK's dummy platforms (the fallback of every manager) and UI templates, and the UI
// components "UIParticleEffect" and "ParticleSystem":
//   {"type": "UIParticleEffect", "playOnEnable": false, "playDelay": 0, "playDuration": -1}
//   {"type": "ParticleSystem", "particles": { settings as in engine/scene/scene_templates.h }}
void RegisterHookTypes();

// With a "marketingSDK" section in the scene data, creates the SDK's object at the scene root
// (the SDK keeps it across scene loads) and returns it; null without one.
engine::GameObject* BuildMarketingSDK(const nlohmann::json& sceneData);

// Adds the performance test under parent (from the scene's "performanceTest" section), hands it
// to the manager and installs the SDK hooks on the manager.
void InstallShellHooks(const nlohmann::json& sceneData, engine::GameObject* parent, GameManager& manager);

}  // namespace Game
