#pragma once
// The post-processing stack on a camera: it watches the volumes whose object layer is in
// volumeLayer and draws the winning volume's profile after the scene and the UI. Its resources
// name the folder of the stack's custom shaders. The volume trigger is kept for the authored
// setup; global volumes need none.
#include <limits>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
class PostProcessProfile;
class PostProcessVolume;

class PostProcessLayer : public Behaviour {
 public:
  Ref<GameObject> volumeTrigger;
  int volumeLayer = 0;  // mask of watched layers
  // Canvases sorted at or above this are overlays drawn after the passes, untouched by them (a
  // recorder's captions and pointer); the others are processed with the scene.
  int overlaySortingOrder = std::numeric_limits<int>::max();

  // Takes the stack's resources; the layer draws nothing before it is initialised.
  void Init(std::string resources);
  bool isInitialized() const { return _initialized; }
  const std::string& resources() const { return _resources; }

  // The volume that applies now, or null.
  PostProcessVolume* ActiveVolume() const;
  // Its profile when any of its effects would draw, else null.
  const PostProcessProfile* ActiveProfile() const;

 private:
  std::string _resources;
  bool _initialized = false;
};

}  // namespace engine
