#include "game/hooks/hook_objects.h"

#include <memory>

#include "engine/core/game_object.h"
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

void RegisterConfettiComponents() {
  UI::UiNodeBuilder::RegisterComponent("UIParticleEffect", [](engine::GameObject& o, const json& data) {
    auto* effect = o.AddComponent<Orvane::UI::Widgets::UIParticleEffect>();
    effect->playOnEnable = data.value("playOnEnable", effect->playOnEnable);
    effect->playDelay = data.value("playDelay", effect->playDelay);
    effect->playDuration = data.value("playDuration", effect->playDuration);
  });
  UI::UiNodeBuilder::RegisterComponent("ParticleSystem", [](engine::GameObject& o, const json& data) {
    // On the UI layer: a UI emitter lives in canvas space, which the 3D view must not draw.
    o.SetLayer(engine::Layers::kUI);
    auto* system = o.AddComponent<engine::ParticleSystem>();
    if (data.contains("particles")) engine::ReadParticleSettings(data.at("particles"), *system);
  });
}

}  // namespace

void RegisterHookTypes() {
  Orvane::MarketingSDK::Dummy::RegisterDummyPlatforms();
  Orvane::MarketingSDK::Core::UI::RegisterMarketingSDKTemplates();
  RegisterConfettiComponents();
}

engine::GameObject* BuildMarketingSDK(const json& sceneData) {
  if (!sceneData.contains("marketingSDK")) return nullptr;
  engine::GameObject* object = engine::GameObject::Create("MarketingSDK");
  object->AddComponent<Orvane::MarketingSDK::Core::MarketingSDK>();
  return object;
}

void InstallShellHooks(const json& sceneData, engine::GameObject* parent, GameManager& manager) {
  using Orvane::Utility::GenericUtilities::DynamicSettings;
  if (sceneData.contains("performanceTest"))
    manager.dynamicSettings =
        engine::GameObject::Create("DynamicSettings", parent)->AddComponent<DynamicSettings>();
  manager.SetHooks(std::make_unique<SdkShellHooks>());
}

}  // namespace Game
