#pragma once
// The recorder: one per app, placed in the first scene. When created it loads its settings
// (once per process, by SettingsFileName), registers as the one instance, survives scene loads
// and makes its six features; when started it initialises them in order; each frame it forwards
// the per-frame and late per-frame hooks to them in the same order. A second recorder destroys
// its own object at once; without settings the recorder stays inert.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "video_recording/component_base.h"
#include "video_recording/video_recording_settings.h"

namespace engine {
class Texture;
}

namespace Orvane::Creative::VideoRecording {

class CreativeVideoRecording : public engine::Behaviour {
 public:
  static constexpr std::string_view kDefaultSettingsFileName = "VideoRecordingSettings";
  static constexpr int kComponentCount = 6;
  // The recorder's overlays (tag line, pointer, end card) sort at or above this: they are drawn
  // over the post-processed picture, untouched by it.
  static constexpr int kOverlaySortingOrder = 30000;
  static constexpr const char* kDuplicateWarning =
      "An existing creative video recording game object found. Destroying newly created instance";
  static constexpr const char* kNoSettingsError =
      "Could not find Video Recording Settings file in Resources folder. You can use top bar menu to create "
      "one. "
      "Aborting Creative Video Recording initialization!";

  // The resource name the settings load from ("VideoRecordingSettings" unless a tool picks
  // another; setting it empties the cache).
  static const std::string& SettingsFileName();
  static void SetSettingsFileName(std::string name);
  // The cached settings, loaded on first use; null when the resource is missing, malformed or
  // not a VideoRecordingSettings record (logged with the file and the reason).
  static VideoRecordingSettings* Settings();
  // The live recorder, or null.
  static CreativeVideoRecording* Instance();

  // The game's icon, handed to the end card.
  std::shared_ptr<engine::Texture> gameIcon;

  // The features in their order (null before creation or when inert).
  ComponentBase* GetComponentAt(int index) const;

 protected:
  using Components = std::array<std::unique_ptr<ComponentBase>, kComponentCount>;
  // The six features in their order, made once when the recorder registers (a recorder of
  // another kind may wrap or replace them).
  virtual Components MakeComponents();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Components _allComponents;
  bool _made = false;
};

}  // namespace Orvane::Creative::VideoRecording
