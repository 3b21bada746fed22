/*
 * Keeps the settings name, the cached settings and the live recorder in one store per world, and
 * drives the features through the engine's hooks. Awake claims the instance slot and makes the
 * features, Start initialises them, and Update and LateUpdate forward to them. Those later hooks
 * return at once unless Awake has passed both its checks, which _made records. Settings fills the
 * cache on the first successful load, and the features keep the pointer it returns.
 */
#include "video_recording/creative_video_recording.h"

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/core/world_local.h"
#include "engine/data/json_document.h"
#include "engine/data/resources.h"
#include "video_recording/audio/audio_player_component.h"
#include "video_recording/end_card/end_card_component.h"
#include "video_recording/pointer/pointer_visual_component.h"
#include "video_recording/post_processing/post_processing_component.h"
#include "video_recording/tag_line/tag_line_component.h"
#include "video_recording/utilities_component.h"

namespace Orvane::Creative::VideoRecording {
namespace {

struct Globals {
  std::string settingsFileName{CreativeVideoRecording::kDefaultSettingsFileName};
  std::optional<VideoRecordingSettings> settings;
  engine::Ref<CreativeVideoRecording> instance;
};

Globals& State() {
  static engine::WorldLocal<Globals> slot;  // each world has its own
  return slot.Get();
}

// The asset's "type" tells a recording settings record from any other JSON resource.
bool IsRecordingSettings(const nlohmann::json& data) {
  if (!data.is_object()) return false;
  const auto it = data.find("type");
  return it != data.end() && it->is_string() &&
         it->get_ref<const std::string&>() == VideoRecordingSettings::kTypeName;
}

}  // namespace

const std::string& CreativeVideoRecording::SettingsFileName() { return State().settingsFileName; }

// The next Settings call loads under the new name. A pointer from an earlier call refers to the
// record dropped here.
void CreativeVideoRecording::SetSettingsFileName(std::string name) {
  State().settingsFileName = std::move(name);
  State().settings.reset();
}

// Only a success is cached: after a failure the next call tries the load again and logs again.
VideoRecordingSettings* CreativeVideoRecording::Settings() {
  Globals& state = State();
  if (state.settings) return &*state.settings;
  auto document = engine::Resources::LoadJson(state.settingsFileName);
  if (!document) {
    engine::Log::Error("CreativeVideoRecording: {}", document.error());
    return nullptr;
  }
  // The record's kind is checked on the raw JSON before the typed load, so a resource of another
  // kind gets its own message.
  if (!IsRecordingSettings(document.value()->data)) {
    engine::Log::Error(
        "CreativeVideoRecording: {} is not a recording settings record (its \"type\" is not \"{}\")",
        document.value()->file.string(), VideoRecordingSettings::kTypeName);
    return nullptr;
  }
  auto loaded = engine::Resources::LoadSettings<VideoRecordingSettings>(state.settingsFileName);
  if (!loaded) {
    engine::Log::Error("CreativeVideoRecording: {}", loaded.error());
    return nullptr;
  }
  state.settings = std::move(loaded.value());
  return &*state.settings;
}

CreativeVideoRecording* CreativeVideoRecording::Instance() { return State().instance.get(); }

// The range test comes before the cast to size_t, so -1 gives null instead of a huge index.
ComponentBase* CreativeVideoRecording::GetComponentAt(int index) const {
  return index >= 0 && index < kComponentCount ? _allComponents[static_cast<size_t>(index)].get() : nullptr;
}

void CreativeVideoRecording::Awake() {
  Globals& state = State();
  if (CreativeVideoRecording* existing = state.instance.get(); existing && existing != this) {
    engine::Log::Warning(kDuplicateWarning);
    // Removed at the end of this frame; it makes no features, so it does nothing meanwhile.
    engine::Destroy(&gameObject());
    return;
  }
  // Tested before the instance slot is taken, so a recorder without settings leaves the slot free
  // for another one.
  if (!Settings()) {
    engine::Log::Error(kNoSettingsError);
    return;
  }
  state.instance = this;
  engine::DontDestroyOnLoad(&gameObject());
  engine::Transform& t = gameObject().transform();
  t.SetLocalPosition(engine::Vector3(0.0f));
  t.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(engine::Vector3(1.0f));
  _allComponents = MakeComponents();
  // Set last, once the array is filled: the hooks call through every element without a null test
  // and rely on this flag alone.
  _made = true;
}

// The order here is the order of initialisation and of both per-frame passes. An override must
// fill all six places, since the loops dereference each one.
CreativeVideoRecording::Components CreativeVideoRecording::MakeComponents() {
  return {std::make_unique<TagLineComponent>(),         std::make_unique<PointerVisualComponent>(),
          std::make_unique<PostProcessingComponent>(),  std::make_unique<AudioPlayerComponent>(),
          std::make_unique<EndCardComponent>(gameIcon), std::make_unique<UtilitiesComponent>()};
}

void CreativeVideoRecording::Start() {
  if (!_made) return;
  for (auto& component : _allComponents) component->Initialize(this, Settings());
}

void CreativeVideoRecording::Update() {
  if (!_made) return;
  for (auto& component : _allComponents) component->OnUpdate();
}

void CreativeVideoRecording::LateUpdate() {
  if (!_made) return;
  for (auto& component : _allComponents) component->OnLateUpdate();
}

void CreativeVideoRecording::OnDestroy() {
  // Features unsubscribe and stop before the host they point at goes.
  for (auto& component : _allComponents) component.reset();
  // The slot is cleared only by its owner, so the end of a duplicate leaves the first recorder
  // registered.
  if (State().instance.get() == this) State().instance.Reset();
}

}  // namespace Orvane::Creative::VideoRecording
