#include "game/scene/game_templates.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/json_math.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/math/quaternion.h"
#include "engine/scene/audio_clip.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_blender.h"
#include "engine/scene/virtual_camera.h"
#include "engine/services/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/audio_manager.h"
#include "game/camera/camera_controller.h"
#include "game/game_manager.h"
#include "game/gameplay_controller.h"
#include "game/hooks/hook_objects.h"
#include "game/level/level_controller.h"
#include "game/level/level_manager.h"
#include "game/level/placeholder_level.h"
#include "game/level/runtime_level_creator.h"
#include "game/remote_configs.h"
#include "game/scene/panel_templates.h"
#include "game/scene/ui_node_builder.h"
#include "game/ui/panels/finish_fail_panel.h"
#include "game/ui/panels/finish_success_panel.h"
#include "game/ui/panels/gameplay_panel.h"
#include "game/ui/panels/loading_panel.h"
#include "game/ui/panels/menu_panel.h"
#include "game/ui/panels/ui_manager.h"
#include "minigames/redlight/red_light_templates.h"
#include "utilities/input_handler.h"

namespace Game {

namespace {

using engine::GameObject;
using nlohmann::json;
using Orvane::Utility::GenericUtilities::InputHandler;

const json kEmpty = json::object();

const json& Section(const json& data, const char* name) {
  auto it = data.find(name);
  return it != data.end() && it->is_object() ? *it : kEmpty;
}

template <class T>
void Read(const json& j, const char* name, T& out) {
  if (auto it = j.find(name); it != j.end() && !it->is_null()) it->get_to(out);
}

template <class T>
T* ComponentOf(GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

void PlaceObject(GameObject& object, const json& data) {
  engine::Vector3 v{0.0f};
  if (data.contains("position")) object.transform().SetPosition((Read(data, "position", v), v));
  if (data.contains("rotation"))
    object.transform().SetRotation(engine::Euler((Read(data, "rotation", v), v)));
}

void BuildInputHandler(const json& data, GameObject* parent) {
  auto* handler = engine::GameObject::Create("InputHandler", parent)->AddComponent<InputHandler>();
  const std::string unit = data.value("distanceType", std::string("Inches"));
  if (unit != "Inches" && unit != "Pixels") throw std::runtime_error("distanceType must be Inches or Pixels");
  handler->distanceType =
      unit == "Pixels" ? InputHandler::DistanceType::Pixels : InputHandler::DistanceType::Inches;
  Read(data, "swipeThresholdInches", handler->swipeThresholdInches);
  Read(data, "swipeThresholdPixels", handler->swipeThresholdPixels);
  Read(data, "isActiveJoystickVisual", handler->isActiveJoystickVisual);
  Read(data, "isFloatingJoystickCenterPoint", handler->isFloatingJoystickCenterPoint);
  Read(data, "joystickDragThresholdInches", handler->joystickDragThresholdInches);
  Read(data, "joystickMaxDistanceInches", handler->joystickMaxDistanceInches);
  Read(data, "joystickDragThresholdPixels", handler->joystickDragThresholdPixels);
  Read(data, "joystickMaxDistancePixels", handler->joystickMaxDistancePixels);
}

// Level data assets by name; one that cannot be read is logged and left out.
void ReadLevelData(const json& names, LevelController& levels) {
  if (!names.is_array()) throw std::runtime_error("levelData must be a list of level data names");
  for (const auto& name : names) {
    auto data = engine::Resources::LoadSettings<LevelData>(name.get<std::string>());
    if (!data) {
      engine::Log::Error("LevelController: {}", data.error());
      continue;
    }
    levels.levelData.push_back(std::make_shared<LevelData>(std::move(data.value())));
  }
}

GameManager& BuildGameManager(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("GameManager", parent);
  auto* manager = root->AddComponent<GameManager>();
  auto* gameplay = engine::GameObject::Create("GameplayController", root)->AddComponent<GameplayController>();
  GameObject* levelObject = engine::GameObject::Create("LevelController", root);
  auto* creator = levelObject->AddComponent<RuntimeLevelCreator>();
  auto* levels = levelObject->AddComponent<LevelController>();
  const json& levelData = Section(data, "levelController");
  Read(levelData, "levelOrder", levels->levelOrder);
  Read(levelData, "isRandomActive", levels->isRandomActive);
  if (levelData.contains("levelData")) ReadLevelData(levelData.at("levelData"), *levels);
  levels->runtimeLevelCreator = creator;
  manager->gameplayController = gameplay;
  gameplay->levelController = levels;
  return *manager;
}

CameraController& BuildCameras(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("CameraController", parent);
  auto* controller = root->AddComponent<CameraController>();
  Read(data, "defaultBlendTime", controller->defaultBlendTime);
  Read(data, "activeCameraPriority", controller->activeCameraPriority);
  Read(data, "deActiveCameraPriority", controller->deActiveCameraPriority);
  struct View {
    const char* field;
    const char* name;
    engine::Ref<engine::VirtualCamera>& slot;
  } views[] = {{"startCamera", "StartCamera", controller->startCamera},
               {"gameCamera", "GameCamera", controller->gameCamera},
               {"dollCamera", "DollCamera", controller->dollCamera},
               {"playerDeathCamera", "PlayerDeathCamera", controller->playerDeathCamera}};
  for (auto& view : views) {
    GameObject* object = engine::GameObject::Create(view.name, root);
    const json& viewData = Section(data, view.field);
    PlaceObject(*object, viewData);
    auto* camera = object->AddComponent<engine::VirtualCamera>();
    Read(viewData, "fieldOfView", camera->fieldOfView);
    Read(viewData, "followOffset", camera->followOffset);
    Read(viewData, "lookAtOffset", camera->lookAtOffset);
    const bool live = std::string(view.field) == "startCamera";
    camera->SetPriority(live ? controller->activeCameraPriority : controller->deActiveCameraPriority);
    view.slot = camera;
  }
  return *controller;
}

void BuildAudio(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("AudioManager", parent);
  auto* first = root->AddComponent<engine::AudioSource>();
  auto* second = root->AddComponent<engine::AudioSource>();
  first->playOnAwake = second->playOnAwake = false;
  auto* audio = root->AddComponent<AudioManager>();
  audio->audioSource = first;
  audio->audioSource2 = second;
  Read(data, "comboPitchIncrease", audio->comboPitchIncrease);
  Read(data, "fadeOutSpeed", audio->fadeOutSpeed);
  static const std::map<std::string, AudioManager::AudioType> kTypes = [] {
    std::map<std::string, AudioManager::AudioType> types;
    for (int32_t i = 0; i <= static_cast<int32_t>(AudioManager::AudioType::Gayser); ++i)
      types[ToString(static_cast<AudioManager::AudioType>(i))] = static_cast<AudioManager::AudioType>(i);
    return types;
  }();
  if (auto sounds = data.find("sounds"); sounds != data.end()) {
    for (const auto& sound : *sounds) {
      auto type = kTypes.find(sound.at("type").get<std::string>());
      if (type == kTypes.end()) throw std::runtime_error("unknown sound type " + sound.at("type").dump());
      AudioManager::AudioClipInfo info;
      info.audioClip = engine::AudioClip::Load(sound.value("clip", std::string()));
      Read(sound, "volume", info.volume);
      Read(sound, "pitch", info.pitch);
      audio->audiosNew.keys.push_back(type->second);
      audio->audiosNew.values.push_back(info);
    }
  }
  audio->audiosNew.OnAfterDeserialize();
}

void BuildUi(const json& data, GameObject* parent, GameManager& manager) {
  engine::GameObject::Create("EventSystem", parent)->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = engine::GameObject::Create("Canvas", parent);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  const json& canvasData = Section(data, "canvas");
  engine::Vector2 resolution{1080.0f, 1920.0f};
  Read(canvasData, "referenceResolution", resolution);
  canvas->SetReferenceResolution(resolution);
  canvas->SetMatchWidthOrHeight(canvasData.value("matchWidthOrHeight", 0.5f));
  const json& panels = Section(data, "panels");
  auto panel = [&](const char* field, const char* fallback) -> GameObject* {
    return engine::Templates::Instantiate(panels.value(field, std::string(fallback)), canvasObject);
  };
  GameObject* loading = panel("loading", "UI/LoadingPanel");
  GameObject* menu = panel("menu", "UI/MenuPanel");
  GameObject* gameplay = panel("gameplay", "UI/GameplayPanel");
  GameObject* success = panel("success", "UI/FinishSuccessPanel");
  GameObject* fail = panel("fail", "UI/FinishFailPanel");
  // Added after the panels, so its first hide comes after they took their resting poses.
  auto* ui = canvasObject->AddComponent<UIManager>();
  ui->gameManager = &manager;
  ui->loadingPanel = ComponentOf<UI::Panels::LoadingPanel>(loading);
  ui->menuPanel = ComponentOf<UI::Panels::MenuPanel>(menu);
  ui->gameplayPanel = ComponentOf<UI::Panels::GameplayPanel>(gameplay);
  ui->finishSuccessPanel = ComponentOf<UI::Panels::FinishSuccessPanel>(success);
  ui->finishFailPanel = ComponentOf<UI::Panels::FinishFailPanel>(fail);
}

GameObject* BuildMainScene(const json& data, GameObject* parent) {
  // The SDK first, at the scene root: the shell's hooks expect it to exist before they run.
  BuildMarketingSDK(data);
  GameObject* root = engine::GameObject::Create(data.value("name", std::string("Main")), parent);
  // The main camera first, so the input handler finds it when it registers.
  GameObject* cameraObject = engine::GameObject::Create("MainCamera", root);
  PlaceObject(*cameraObject, Section(data, "mainCamera"));
  // UI-layer objects (the confetti's emitters) belong to the canvases, not to the 3D view.
  cameraObject->AddComponent<engine::Camera>()->cullingMask = ~(1 << engine::Layers::kUI);
  auto* blender = cameraObject->AddComponent<engine::CameraBlender>();
  // Next the input handler, so its step runs before the readers of the same frame.
  BuildInputHandler(Section(data, "inputHandler"), root);
  GameManager& manager = BuildGameManager(Section(data, "gameManager"), root);
  InstallShellHooks(data, root, manager);
  CameraController& cameras = BuildCameras(Section(data, "cameras"), root);
  cameras.brain = blender;
  manager.gameplayController->cameraController = &cameras;
  BuildAudio(Section(data, "audio"), root);
  BuildUi(Section(data, "ui"), root, manager);
  return root;
}

GameObject* BuildPlaceholderLevel(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("PlaceholderLevel", parent);
  auto* level = root->AddComponent<Level::PlaceholderLevel>();
  Read(data, "duration", level->duration);
  Read(data, "success", level->success);
  Read(data, "finishDelay", level->finishDelay);
  Read(data, "ID", level->ID);
  return root;
}

}  // namespace

void RegisterGameTemplates() {
  RemoteConfigs::Register();
  RegisterHookTypes();
  UI::UiNodeBuilder::RegisterBuiltIns();
  RegisterPanelTemplates();
  engine::Templates::RegisterBuilder("MainScene", BuildMainScene);
  engine::Templates::RegisterBuilder("PlaceholderLevel", BuildPlaceholderLevel);
  MiniGames::RedLight::Scripts::RegisterRedLight();
}

bool LoadMainScene(engine::World& world, const char* resourceName) {
  bool built = false;
  world.LoadScene("Main",
                  [&](engine::Scene&) { built = engine::Templates::Instantiate(resourceName) != nullptr; });
  if (!built) engine::Log::Error("Game.LoadMainScene: the scene \"{}\" could not be built", resourceName);
  return built;
}

}  // namespace Game
