#pragma once
// Gives the recorded picture its look through the post-processing stack: a volume made from its
// template on a free scene layer (8-31) under the recorder, a processing layer on the main
// camera watching only that layer, and the settings written once into the volume's profile.
// Late in each frame it rebuilds whichever of the two a scene change destroyed. Without a free
// layer it logs and does nothing.
#include "engine/core/ref.h"
#include "engine/scene/post_process_layer.h"
#include "engine/scene/post_process_volume.h"
#include "video_recording/component_base.h"

namespace Orvane::Creative::VideoRecording {

class PostProcessingComponent : public ComponentBase {
 public:
  static constexpr int kFirstFreeLayer = 8;

  void OnInitialize() override;
  void OnLateUpdate() override;

  engine::PostProcessVolume* postProcessVolume() const { return _postProcessVolume.get(); }
  engine::PostProcessLayer* postProcessLayer() const { return _postProcessLayer.get(); }
  int postProcessLayerIndex() const { return _postProcessLayerIndex; }

 private:
  // The first unnamed layer from 8 to 31, or -1.
  static int FindEmptyLayerIndex();
  void PrepareEnvironment();
  void InitializeColorGrading();
  void InitializeAmbientOcclusion();
  void InitializeDepthOfField();
  void InitializeMotionBlur();
  void InitializeVignette();
  void InitializeSobelOutline();

  engine::Ref<engine::PostProcessVolume> _postProcessVolume;
  engine::Ref<engine::PostProcessLayer> _postProcessLayer;
  int _postProcessLayerIndex = -1;
  bool _active = false;  // set up: enabled and a layer was found
};

}  // namespace Orvane::Creative::VideoRecording
