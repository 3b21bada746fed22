/*
 * Sets both pointers before calling the feature's hook, so OnInitialize can already use
 * MonoHandler and Settings.
 */
#include "video_recording/component_base.h"

namespace Orvane::Creative::VideoRecording {

void ComponentBase::Initialize(CreativeVideoRecording* monoHandler,
                               VideoRecordingSettings* videoRecordingSettings) {
  _monoHandler = monoHandler;
  _settings = videoRecordingSettings;
  OnInitialize();
}

}  // namespace Orvane::Creative::VideoRecording
