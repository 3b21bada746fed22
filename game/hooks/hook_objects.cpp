/*
 * Connects optional features to the scene according to which sections its data contains.
 * RegisterHookTypes makes the component names known, so it has to run before a scene that uses
 * them is built. The other two functions create the SDK object and the performance test, and give
 * the manager the hooks that use them.
 */
#include "game/hooks/hook_objects.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_templates.h"
#include "engine/services/layers.h"
#include "game/game_manager.h"
#include "game/hooks/sdk_shell_hooks.h"
#include "game/scene/ui_node_builder.h"
#include "marketing_sdk/core/marketing_sdk.h"
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"
#include "marketing_sdk/dummy/dummy_platforms.h"
#include "utilities/dynamic_settings.h"
#include "widgets/particles/ui_particle_effect.h"

namespace Game {

namespace {

using nlohmann::json;

// Each registered function adds its component to the given object and fills it from the node's
// JSON.
void RegisterConfettiComponents() {
  UI::UiNodeBuilder::RegisterComponent("UIParticleEffect", [](engine::GameObject& o, const json& data) {
    auto* effect = o.AddComponent<Orvane::UI::Widgets::UIParticleEffect>();
    const engine::JsonReader r(data);
    r.Read("playOnEnable", effect->playOnEnable);
    r.Read("playDelay", effect->playDelay, engine::JsonRange::kSeconds);
    // The range starts at -1 so that the -1 used as a duration in the scene format is accepted;
    // the upper end is 24 hours in seconds.
    r.Read("playDuration", effect->playDuration, engine::FloatRange{-1.0, 86400.0});
  });
  UI::UiNodeBuilder::RegisterComponent("ParticleSystem", [](engine::GameObject& o, const json& data) {
    // On the UI layer: a UI emitter lives in canvas space, which the 3D view must not draw.
    o.SetLayer(engine::Layers::kUI);
    auto* system = o.AddComponent<engine::ParticleSystem>();
    // Without a "particles" object the system is still added, with its default settings.
    if (const auto particles = engine::JsonReader(data).Field("particles").Object(); !particles.IsMissing())
      engine::ReadParticleSettings(particles, *system);
  });
}

}  // namespace

void RegisterHookTypes() {
  Orvane::MarketingSDK::Dummy::RegisterDummyPlatforms();
  Orvane::MarketingSDK::Core::UI::RegisterMarketingSDKTemplates();
  RegisterConfettiComponents();
}

engine::GameObject* BuildMarketingSDK(const json& sceneData) {
  // Only the presence of the key counts; its content is not read here.
  if (!sceneData.contains("marketingSDK")) return nullptr;
  engine::GameObject* object = engine::GameObject::Create("MarketingSDK");
  object->AddComponent<Orvane::MarketingSDK::Core::MarketingSDK>();
  return object;
}

// Has to run before the manager's Start, which calls OnGameManagerStarted once; hooks installed
// later would miss it and never subscribe to the test.
void InstallShellHooks(const json& sceneData, engine::GameObject* parent, GameManager& manager) {
  using Orvane::Utility::GenericUtilities::DynamicSettings;
  if (sceneData.contains("performanceTest"))
    manager.dynamicSettings =
        engine::GameObject::Create("DynamicSettings", parent)->AddComponent<DynamicSettings>();
  manager.SetHooks(std::make_unique<SdkShellHooks>());
}

}  // namespace Game
