#pragma once
// Base of the recorder's features. The recorder initialises each feature once at its start
// (Initialize sets the host and the shared settings, then calls OnInitialize) and forwards its
// per-frame and late per-frame hooks to every feature, in the recorder's order.
namespace Orvane::Creative::VideoRecording {

class CreativeVideoRecording;
struct VideoRecordingSettings;

class ComponentBase {
 public:
  virtual ~ComponentBase() = default;

  void Initialize(CreativeVideoRecording* monoHandler, VideoRecordingSettings* videoRecordingSettings);

  // Called once, by Initialize.
  virtual void OnInitialize() = 0;
  // Called each frame.
  virtual void OnUpdate() {}
  // Called each frame after all per-frame work.
  virtual void OnLateUpdate() {}

 protected:
  // The recorder: parent of the objects a feature creates and host of its routines.
  CreativeVideoRecording* MonoHandler() const { return _monoHandler; }
  VideoRecordingSettings* Settings() const { return _settings; }

 private:
  CreativeVideoRecording* _monoHandler = nullptr;
  VideoRecordingSettings* _settings = nullptr;
};

}  // namespace Orvane::Creative::VideoRecording
