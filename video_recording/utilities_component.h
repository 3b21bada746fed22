#pragma once
// Hides the game's UI for a recording: at the recorder's start, with hideGameUI on, every active
// canvas of the loaded scenes outside the recorder's own objects gets group opacity 0 (a group
// is added where missing). The canvases stay active and keep receiving input; canvases made
// later are not hidden.
#include "video_recording/component_base.h"

namespace Orvane::Creative::VideoRecording {

class UtilitiesComponent : public ComponentBase {
 public:
  void OnInitialize() override;

 private:
  void HideGameUI();
};

}  // namespace Orvane::Creative::VideoRecording
