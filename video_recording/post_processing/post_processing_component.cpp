/*
 * Sets up post-processing in two steps: PrepareEnvironment builds the volume and the camera's
 * layer, then the Initialize methods copy the recording settings into the volume's profile.
 * OnInitialize picks a free scene layer first, because both objects depend on its index. _active
 * gates the later work: OnLateUpdate calls PrepareEnvironment again when either reference is
 * empty, unless a failed volume build has cleared the flag.
 */
#include "video_recording/post_processing/post_processing_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/scene/camera.h"
#include "engine/scene/post_process_layer.h"
#include "engine/scene/post_process_volume.h"
#include "engine/services/layers.h"
#include "video_recording/creative_video_recording.h"
#include "video_recording/post_processing/sobel_outline.h"

namespace Orvane::Creative::VideoRecording {
namespace {

// The profile's settings of type T; a profile without them is an authoring fault (logged).
template <class T>
T* Effect(engine::PostProcessVolume* volume, const char* name) {
  // A missing volume, a missing profile and a missing effect all end in null and the same log
  // line, so the callers only have to test the pointer.
  T* settings = volume && volume->sharedProfile ? volume->sharedProfile->GetSetting<T>() : nullptr;
  if (!settings) engine::Log::Error("PostProcessingComponent: the volume's profile has no {} effect", name);
  return settings;
}

}  // namespace

// Searches upward and takes the first layer with an empty name: if 8 and 9 are named and 10 is
// not, the result is 10.
int PostProcessingComponent::FindEmptyLayerIndex() {
  for (int layer = kFirstFreeLayer; layer < engine::Layers::kCount; ++layer)
    if (engine::Layers::LayerToName(layer).empty()) return layer;
  return -1;
}

void PostProcessingComponent::OnInitialize() {
  if (!Settings()->enablePostProcessing) return;
  _postProcessLayerIndex = FindEmptyLayerIndex();
  if (_postProcessLayerIndex < 0) {
    // Layer 31 would be a named layer in use: the volume needs one of its own.
    engine::Log::Error(
        "PostProcessingComponent: every scene layer from 8 to 31 has a name; no layer is free for the "
        "post-processing volume, so post-processing is skipped");
    return;
  }
  // Set before PrepareEnvironment, which clears it again when the volume cannot be built.
  _active = true;
  PrepareEnvironment();
  // The effects need only the volume. With no main camera yet, the settings are still written here
  // and the camera's layer follows from OnLateUpdate.
  if (!_postProcessVolume) return;
  InitializeColorGrading();
  InitializeAmbientOcclusion();
  InitializeDepthOfField();
  InitializeMotionBlur();
  InitializeVignette();
  InitializeSobelOutline();
}

void PostProcessingComponent::OnLateUpdate() {
  if (!Settings()->enablePostProcessing || !_active) return;
  // PrepareEnvironment tests each reference separately, so only the missing half is rebuilt.
  if (!_postProcessVolume || !_postProcessLayer) PrepareEnvironment();
}

void PostProcessingComponent::PrepareEnvironment() {
  const PostProcessingSettings& settings = Settings()->postProcessingSettings;
  if (!_postProcessVolume) {
    engine::GameObject* object =
        engine::Templates::Instantiate(settings.postProcessVolumePrefab, &MonoHandler()->gameObject());
    engine::PostProcessVolume* volume =
        object ? object->GetComponentInChildren<engine::PostProcessVolume>(true) : nullptr;
    if (volume) {
      // This must be the same layer that the camera's mask selects below, or the processing layer
      // would not pick up the volume.
      volume->gameObject().SetLayer(_postProcessLayerIndex);
      _postProcessVolume = volume;
    } else {
      engine::Log::Error(
          "PostProcessingComponent: template \"{}\" has no post-processing volume; post-processing is "
          "skipped",
          settings.postProcessVolumePrefab);
      // The useless object is removed and _active cleared, so a bad template is reported once and
      // not again in each frame.
      if (object) engine::Destroy(object);
      _active = false;
      return;
    }
  }
  if (!_postProcessLayer) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;  // tried again late next frame
    // The processing layer sits on the camera's own object and is lost with it; the next late
    // update then adds one to the new main camera.
    auto* layer = camera->gameObject().AddComponent<engine::PostProcessLayer>();
    layer->volumeTrigger = &camera->gameObject();
    // The mask has a single bit set, the one of the volume's layer: index 8 gives 1 << 8 = 256.
    // The & 31 keeps the shift count within the width of a 32-bit int.
    layer->volumeLayer = 1 << (_postProcessLayerIndex & 31);
    layer->overlaySortingOrder = CreativeVideoRecording::kOverlaySortingOrder;
    layer->Init(settings.postProcessResources);
    _postProcessLayer = layer;
  }
}

void PostProcessingComponent::InitializeColorGrading() {
  const VideoRecordingSettings& s = *Settings();
  if (auto* e = Effect<engine::ColorGrading>(_postProcessVolume.get(), "colour grading")) {
    // The switch is written whether it is on or off, so a state stored in the profile does not
    // decide it. The other values are written even when the effect is off.
    e->enabled.Override(s.enableColorGrading);
    e->hueShift.Override(static_cast<float>(s.colorGradingHueShift));
    e->saturation.Override(static_cast<float>(s.colorGradingSaturation));
    e->brightness.Override(static_cast<float>(s.colorGradingBrightness));
    e->contrast.Override(static_cast<float>(s.colorGradingContrast));
  }
}

void PostProcessingComponent::InitializeAmbientOcclusion() {
  const VideoRecordingSettings& s = *Settings();
  if (auto* e = Effect<engine::AmbientOcclusion>(_postProcessVolume.get(), "ambient occlusion")) {
    e->enabled.Override(s.enableAmbientOcclusion);
    e->intensity.Override(s.ambientOcclusionIntensity);
    e->radius.Override(s.ambientOcclusionRadius);
    e->color.Override(s.ambientOcclusionColor);
  }
}

void PostProcessingComponent::InitializeDepthOfField() {
  const VideoRecordingSettings& s = *Settings();
  if (auto* e = Effect<engine::DepthOfField>(_postProcessVolume.get(), "depth of field")) {
    e->enabled.Override(s.enableDepthOfField);
    e->focusDistance.Override(s.depthOfFieldFocusDistance);
    e->aperture.Override(s.depthOfFieldAperture);
    e->focalLength.Override(s.depthOfFieldFocalLength);
  }
}

void PostProcessingComponent::InitializeMotionBlur() {
  const VideoRecordingSettings& s = *Settings();
  if (auto* e = Effect<engine::MotionBlur>(_postProcessVolume.get(), "motion blur")) {
    e->enabled.Override(s.enableMotionBlur);
    e->shutterAngle.Override(static_cast<float>(s.motionBlurShutterAngle));
  }
}

void PostProcessingComponent::InitializeVignette() {
  const VideoRecordingSettings& s = *Settings();
  if (auto* e = Effect<engine::Vignette>(_postProcessVolume.get(), "vignette")) {
    e->enabled.Override(s.enableVignette);
    e->color.Override(s.vignetteColor);
    e->intensity.Override(s.vignetteIntensity);
    e->smoothness.Override(s.vignetteSmoothness);
  }
}

void PostProcessingComponent::InitializeSobelOutline() {
  const VideoRecordingSettings& s = *Settings();
  // This custom effect is looked up in the profile just like the built-in ones, so the volume's
  // template must carry it in its profile.
  if (auto* e = Effect<SobelOutline>(_postProcessVolume.get(), "SobelOutline")) {
    e->enabled.Override(s.enableSobelOutline);
    e->sobelResolution.Override(s.sobelOutlineResolution);
    e->outlineColor.Override(s.sobelOutlineColor);
  }
}

}  // namespace Orvane::Creative::VideoRecording
