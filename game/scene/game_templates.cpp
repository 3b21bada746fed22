#include "game/scene/game_templates.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/json_reader.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/math/quaternion.h"
#include "engine/scene/audio_clip.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/camera_blender.h"
#include "engine/scene/directional_light.h"
#include "engine/scene/virtual_camera.h"
#include "engine/services/layers.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/animation/auto_animation_reader.h"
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
#include "game/scene/prop_templates.h"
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

using engine::FloatRange;
using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kDegrees;
using engine::JsonRange::kSeconds;
using engine::JsonRange::kWorldPlace;
using nlohmann::json;

constexpr engine::IntRange kPriorities{-1000000, 1000000};
constexpr FloatRange kInputThresholds{0.0, 100000.0};  // inches or pixels (per second)
// Limits handed to the readers of the level and sound lists, so the data alone does not decide how
// long those lists get.
constexpr size_t kMaxLevels = 10000;
constexpr size_t kMaxSounds = 256;
using Orvane::Utility::GenericUtilities::InputHandler;

// A section's data (null when absent; another type than an object is an error, read as absent).
const json& Section(const json& data, const char* name) {
  return JsonReader(data).Field(name).Object().Json();
}

// Passes null through, so a panel whose template could not be built ends up as a null field in
// UIManager instead of being dereferenced here.
template <class T>
T* ComponentOf(GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

// Each part of the transform is set only when its own read succeeds; otherwise the object keeps
// the position or rotation it was created with. The rotation is authored as Euler angles in
// degrees and converted before it is set.
void PlaceObject(GameObject& object, const json& data) {
  const JsonReader r(data);
  engine::Vector3 v{0.0f};
  if (r.Read("position", v, kWorldPlace)) object.transform().SetPosition(v);
  if (r.Read("rotation", v, kDegrees)) object.transform().SetRotation(engine::Euler(v));
}

void BuildInputHandler(const json& data, GameObject* parent) {
  auto* handler = engine::GameObject::Create("InputHandler", parent)->AddComponent<InputHandler>();
  const JsonReader r(data);
  // Maps the authored words to the enum; a new distance unit needs a row here before the data can
  // name it.
  static constexpr std::pair<const char*, InputHandler::DistanceType> kUnits[] = {
      {"Inches", InputHandler::DistanceType::Inches}, {"Pixels", InputHandler::DistanceType::Pixels}};
  r.ReadEnum("distanceType", handler->distanceType, kUnits);
  r.Read("swipeThresholdInches", handler->swipeThresholdInches, kInputThresholds);
  r.Read("swipeThresholdPixels", handler->swipeThresholdPixels, kInputThresholds);
  r.Read("isActiveJoystickVisual", handler->isActiveJoystickVisual);
  r.Read("isFloatingJoystickCenterPoint", handler->isFloatingJoystickCenterPoint);
  r.Read("joystickDragThresholdInches", handler->joystickDragThresholdInches, kInputThresholds);
  r.Read("joystickMaxDistanceInches", handler->joystickMaxDistanceInches, kInputThresholds);
  r.Read("joystickDragThresholdPixels", handler->joystickDragThresholdPixels, kInputThresholds);
  r.Read("joystickMaxDistancePixels", handler->joystickMaxDistancePixels, kInputThresholds);
}

// Level data assets by name; one that cannot be read is logged and left out.
void ReadLevelData(const JsonReader& names, LevelController& levels) {
  std::vector<std::string> list;
  names.Get(list, kMaxLevels);
  for (const auto& name : list) {
    auto data = engine::Resources::LoadSettings<LevelData>(name);
    if (!data) {
      engine::Log::Error("LevelController: {}", data.error());
      continue;
    }
    // Failed names leave no gap: if the second of three cannot be loaded, the third becomes
    // levelData[1]. An index into this list is therefore not always the position in the authored
    // list.
    levels.levelData.push_back(std::make_shared<LevelData>(data.value()));
  }
}

// Creates the manager with the gameplay and level objects as its children, then links them
// downwards: manager to gameplay controller, gameplay controller to level controller, level
// controller to level creator. The caller adds the camera link later, once the cameras exist.
GameManager& BuildGameManager(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("GameManager", parent);
  auto* manager = root->AddComponent<GameManager>();
  auto* gameplay = engine::GameObject::Create("GameplayController", root)->AddComponent<GameplayController>();
  GameObject* levelObject = engine::GameObject::Create("LevelController", root);
  // The creator shares the LevelController object and builds levels under its own object, so the
  // levels it makes become children of LevelController.
  auto* creator = levelObject->AddComponent<RuntimeLevelCreator>();
  auto* levels = levelObject->AddComponent<LevelController>();
  const JsonReader levelData = JsonReader(data).Field("levelController").Object();
  levelData.Read("levelOrder", levels->levelOrder);
  levelData.Read("isRandomActive", levels->isRandomActive);
  ReadLevelData(levelData.Field("levelData"), *levels);
  levels->runtimeLevelCreator = creator;
  manager->gameplayController = gameplay;
  gameplay->levelController = levels;
  return *manager;
}

// Creates the camera controller and its four virtual cameras, each placed and tuned from its own
// section. A view without a section is still created, with default values, so the controller's
// four slots are filled in any case.
CameraController& BuildCameras(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("CameraController", parent);
  auto* controller = root->AddComponent<CameraController>();
  const JsonReader r(data);
  r.Read("defaultBlendTime", controller->defaultBlendTime, kSeconds);
  // Both priorities must be read before the loop below, which copies one of them into each camera;
  // reading them afterwards would leave the cameras on the defaults.
  r.Read("activeCameraPriority", controller->activeCameraPriority, kPriorities);
  r.Read("deActiveCameraPriority", controller->deActiveCameraPriority, kPriorities);
  // Each row ties a JSON field and an object name to one controller member. The slot is a
  // reference, so the assignment at the end of the loop fills the controller itself and not a
  // copy.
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
    const JsonReader viewReader(viewData);
    // A perspective view needs an angle above 0 and below 180 degrees, hence the bounds.
    viewReader.Read("fieldOfView", camera->fieldOfView, FloatRange{1.0, 179.0});
    viewReader.Read("followOffset", camera->followOffset, kWorldPlace);
    viewReader.Read("lookAtOffset", camera->lookAtOffset, kWorldPlace);
    // Only the start camera takes the active priority. With 20 as active and 10 as inactive,
    // startCamera gets 20 and the other three get 10. The std::string makes this a comparison of
    // text; two plain char pointers would be compared by address.
    const bool live = std::string(view.field) == "startCamera";
    camera->SetPriority(live ? controller->activeCameraPriority : controller->deActiveCameraPriority);
    view.slot = camera;
  }
  return *controller;
}

// The sun: {"rotation": [pitch, yaw, roll], "color": "#FFF4E0", "intensity": 1, "shadows": "Soft"}.
void BuildLight(const json& data, GameObject* parent) {
  GameObject* object = engine::GameObject::Create("DirectionalLight", parent);
  PlaceObject(*object, data);
  auto* light = object->AddComponent<engine::DirectionalLight>();
  const JsonReader r(data);
  r.Read("color", light->color, engine::JsonRange::kUnit);
  r.Read("intensity", light->intensity, FloatRange{0.0, 8.0});
  r.Read("shadowStrength", light->shadowStrength, engine::JsonRange::kUnit);
  static constexpr std::pair<const char*, engine::LightShadows> kShadows[] = {
      {"None", engine::LightShadows::None},
      {"Hard", engine::LightShadows::Hard},
      {"Soft", engine::LightShadows::Soft}};
  r.ReadEnum("shadows", light->shadows, kShadows);
}

// Puts three audio sources and the AudioManager on one object, then fills the manager's sound
// table from the "sounds" list.
void BuildAudio(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("AudioManager", parent);
  auto* first = root->AddComponent<engine::AudioSource>();
  auto* second = root->AddComponent<engine::AudioSource>();
  auto* effects = root->AddComponent<engine::AudioSource>();
  // Switched off on all three, so that playback is left to the AudioManager.
  first->playOnAwake = second->playOnAwake = effects->playOnAwake = false;
  auto* audio = root->AddComponent<AudioManager>();
  audio->audioSource = first;
  audio->audioSource2 = second;
  audio->effectsSource = effects;
  const JsonReader r(data);
  r.Read("comboPitchIncrease", audio->comboPitchIncrease, FloatRange{0.0, 10.0});
  r.Read("fadeOutSpeed", audio->fadeOutSpeed, FloatRange{0.0, 1000.0});
  // Built once, on the first call, by walking the enum from 0 to Gayser and filing each value
  // under its ToString text. This relies on the values running without gaps and on Gayser being
  // the last one; a type added after it would be reported as unknown until the loop's bound is
  // moved.
  static const std::map<std::string, AudioManager::AudioType> kTypes = [] {
    std::map<std::string, AudioManager::AudioType> types;
    for (int32_t i = 0; i <= static_cast<int32_t>(AudioManager::AudioType::Gayser); ++i)
      types[ToString(static_cast<AudioManager::AudioType>(i))] = static_cast<AudioManager::AudioType>(i);
    return types;
  }();
  for (const JsonReader& sound : r.Field("sounds").Elements(kMaxSounds)) {
    std::string typeName, clip;
    sound.Read("type", typeName);
    auto type = kTypes.find(typeName);
    if (type == kTypes.end()) {
      sound.Field("type").Error(fmt::format("unknown sound type '{}'", engine::ShortName(typeName)));
      // Skipped before anything is pushed, so a bad entry does not upset the pairing of keys and
      // values.
      continue;
    }
    AudioManager::AudioClipInfo info;
    sound.Read("clip", clip);
    info.audioClip = engine::AudioClip::Load(clip);
    sound.Read("volume", info.volume, engine::JsonRange::kUnit);
    sound.Read("pitch", info.pitch, FloatRange{0.0, 10.0});
    // The two lists are parallel: key i belongs to value i, so these pushes have to stay together.
    audio->audiosNew.keys.push_back(type->second);
    audio->audiosNew.values.push_back(info);
  }
  // The entries went straight into the serialized lists, so the dictionary is told to take them
  // over as it would after a load. This has to follow the last push, or later sounds would be
  // missed.
  audio->audiosNew.OnAfterDeserialize();
}

// Creates the event system, the canvas, the five panels under it and finally the UIManager that
// refers to them.
void BuildUi(const json& data, GameObject* parent, GameManager& manager) {
  engine::GameObject::Create("EventSystem", parent)->AddComponent<engine::EventSystem>();
  GameObject* canvasObject = engine::GameObject::Create("Canvas", parent);
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  const JsonReader canvasData = JsonReader(data).Field("canvas").Object();
  // A portrait layout of 1080 by 1920 applies unless the data gives another. The lower bound of 1
  // keeps a zero or negative size from reaching the canvas.
  engine::Vector2 resolution{1080.0f, 1920.0f};
  canvasData.Read("referenceResolution", resolution, FloatRange{1.0, 100000.0});
  canvas->SetReferenceResolution(resolution);
  float match = 0.5f;
  canvasData.Read("matchWidthOrHeight", match, engine::JsonRange::kUnit);
  canvas->SetMatchWidthOrHeight(match);
  const JsonReader panels = JsonReader(data).Field("panels").Object();
  // An authored name replaces the fallback for that panel only: with just "menu" set to
  // "UI/OtherMenu", the other four still come from their fallbacks. The result can be null.
  auto panel = [&](const char* field, const char* fallback) -> GameObject* {
    std::string name = fallback;
    panels.Read(field, name);
    return engine::Templates::Instantiate(name, canvasObject);
  };
  GameObject* loading = panel("loading", "UI/LoadingPanel");
  GameObject* menu = panel("menu", "UI/MenuPanel");
  GameObject* gameplay = panel("gameplay", "UI/GameplayPanel");
  GameObject* success = panel("success", "UI/FinishSuccessPanel");
  GameObject* fail = panel("fail", "UI/FinishFailPanel");
  // Added after the panels, so its first hide comes after they took their resting poses.
  auto* ui = canvasObject->AddComponent<UIManager>();
  ui->gameManager = &manager;
  // A field here is null when its panel was not built, and also when the built template does not
  // carry the expected panel class on its root.
  ui->loadingPanel = ComponentOf<UI::Panels::LoadingPanel>(loading);
  ui->menuPanel = ComponentOf<UI::Panels::MenuPanel>(menu);
  ui->gameplayPanel = ComponentOf<UI::Panels::GameplayPanel>(gameplay);
  ui->finishSuccessPanel = ComponentOf<UI::Panels::FinishSuccessPanel>(success);
  ui->finishFailPanel = ComponentOf<UI::Panels::FinishFailPanel>(fail);
}

// Creates the scene's objects in order of dependence and returns the root: the hooks and the UI
// need the manager, and the camera controller needs the blender and the gameplay controller. Keep
// the order of the steps when adding one.
GameObject* BuildMainScene(const json& data, GameObject* parent) {
  // The SDK first, at the scene root: the shell's hooks expect it to exist before they run.
  BuildMarketingSDK(data);
  std::string name = "Main";
  JsonReader(data).Read("name", name);
  GameObject* root = engine::GameObject::Create(name, parent);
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
  // The blender sits on the main camera while the virtual cameras hang under CameraController;
  // this link joins the two.
  cameras.brain = blender;
  manager.gameplayController->cameraController = &cameras;
  // The light is optional as a whole: without its section no sun is created, whereas the other
  // Build functions create their objects even from null data.
  if (const json& light = Section(data, "light"); !light.is_null()) BuildLight(light, root);
  BuildAudio(Section(data, "audio"), root);
  BuildUi(Section(data, "ui"), root, manager);
  return root;
}

GameObject* BuildPlaceholderLevel(const json& data, GameObject* parent) {
  GameObject* root = engine::GameObject::Create("PlaceholderLevel", parent);
  // The level component has to sit on the template's root, because RuntimeLevelCreator looks for
  // it there and destroys a copy that lacks it.
  auto* level = root->AddComponent<Level::PlaceholderLevel>();
  const JsonReader r(data);
  r.Read("duration", level->duration, kSeconds);
  r.Read("success", level->success);
  r.Read("finishDelay", level->finishDelay, kSeconds);
  r.Read("ID", level->ID);
  return root;
}

}  // namespace

// Fills the registries that the authored data is resolved through. The names passed to
// RegisterBuilder are what the data refers to, so renaming one here breaks the resources that use
// it.
void RegisterGameTemplates() {
  RemoteConfigs::Register();
  RegisterHookTypes();
  UI::UiNodeBuilder::RegisterBuiltIns();
  RegisterAmbientAnimation();
  RegisterPanelTemplates();
  RegisterPropTemplates();
  engine::Templates::RegisterBuilder("MainScene", BuildMainScene);
  engine::Templates::RegisterBuilder("PlaceholderLevel", BuildPlaceholderLevel);
  MiniGames::RedLight::Scripts::RegisterRedLight();
}

bool LoadMainScene(engine::World& world, const char* resourceName) {
  // Set inside the callback and read after LoadScene returns, so this relies on the callback
  // having run by then. It stays false when the template yields no object.
  bool built = false;
  world.LoadScene("Main",
                  [&](engine::Scene&) { built = engine::Templates::Instantiate(resourceName) != nullptr; });
  if (!built) engine::Log::Error("Game.LoadMainScene: the scene \"{}\" could not be built", resourceName);
  return built;
}

}  // namespace Game
