#pragma once
// The one settings record of the recorder ("VideoRecordingSettings" in the resources). The asset
// is a JSON object whose "type" is "VideoRecordingSettings"; absent fields keep the defaults
// below. Enumerations are read by name or number, colours as the engine's colour forms, and the
// per-feature records hold resource names of templates, fonts and clips. Every number is checked
// against a range; an error names the file and the field.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_reader.h"
#include "engine/math/color.h"
#include "video_recording/recording_enums.h"

namespace Orvane::Creative::VideoRecording {

struct TagLineSettings {
  std::string tagLineWidgetPrefab;
  // Font Assets
  std::string arialFontAsset;
  std::string arialRoundedFontAsset;
  std::string calibriFontAsset;
  std::string impactFontAsset;
};

struct PointerVisualSettings {
  std::string pointerVisualWidgetPrefab;
};

struct PostProcessingSettings {
  std::string postProcessVolumePrefab;
  std::string postProcessResources;
};

struct AudioPlayerSettings {
  std::vector<std::string> audioClips;  // Audio Clips: indexed by the cue list
  std::vector<std::string> musicClips;  // Music Clips: looked up by asset name
};

struct EndCardSettings {
  std::string standardEndCardWidget;
};

struct VideoRecordingSettings {
  // The asset's "type": anything else is not a recording settings record.
  static constexpr std::string_view kTypeName = "VideoRecordingSettings";

  bool enableTagLine = false;
  std::string tagLineText = "Tag Line Text";
  TagLineFont tagLineFont = TagLineFont::Arial;
  engine::Color tagLineTextColor{0.25f, 0.25f, 0.25f, 1.0f};
  engine::Color tagLineBackgroundColor{1.0f, 1.0f, 1.0f, 1.0f};

  bool enablePointerVisual = false;
  PointerStyle pointerVisualStyle = PointerStyle::HandCartoonSkin;
  ClickStyle pointerClickStyle = ClickStyle::Scale;
  int32_t pointerVisualSize = 256;
  PointerMode pointerVisualMode = PointerMode::FullPointerFollow;

  bool enablePostProcessing = false;
  bool enableColorGrading = false;
  engine::Color colorGradingColorFilter{1.0f, 1.0f, 1.0f, 1.0f};  // stored, not applied
  int32_t colorGradingHueShift = 0;
  int32_t colorGradingSaturation = 0;
  int32_t colorGradingBrightness = 0;
  int32_t colorGradingContrast = 0;
  bool enableAmbientOcclusion = false;
  float ambientOcclusionIntensity = 0.25f;
  float ambientOcclusionRadius = 0.25f;
  engine::Color ambientOcclusionColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool enableDepthOfField = false;
  float depthOfFieldFocusDistance = 10.0f;
  float depthOfFieldAperture = 2.0f;
  float depthOfFieldFocalLength = 100.0f;
  bool enableMotionBlur = false;
  int32_t motionBlurShutterAngle = 270;
  bool enableVignette = false;
  engine::Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
  float vignetteIntensity = 0.4f;
  float vignetteSmoothness = 0.6f;
  bool enableSobelOutline = false;
  float sobelOutlineResolution = 1.5f;
  engine::Color sobelOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};

  bool enableEndCard = false;
  float endCardShowTime = 10.0f;
  engine::Color endCardBackgroundColor{0.0f, 0.0f, 0.0f, 0.45f};
  float endCardBackgroundBlur = 10.0f;
  engine::Color endCardPlayButtonColor{0.0f, 0.88f, 0.17f, 1.0f};
  std::string endCardPlayButtonText = "PLAY NOW!";

  bool enableAudioPlayer = false;
  std::string audioPlayerData;
  MusicClip audioPlayerMusic = MusicClip::None;
  float audioPlayerMusicPrewarm = 0.0f;
  bool audioPlayerMute3DGameAudio = false;

  bool hideGameUI = false;

  // Component Settings
  TagLineSettings tagLineSettings;
  PointerVisualSettings pointerVisualSettings;
  PostProcessingSettings postProcessingSettings;
  AudioPlayerSettings audioPlayerSettings;
  EndCardSettings endCardSettings;
};

// Reads the fields present (see engine/data/json_reader.h): a field at fault (wrong type, a
// number out of range, an unknown enumerator name) is logged with the file and its name and
// keeps its default.
void ReadFields(const engine::JsonReader& r, VideoRecordingSettings& out);
void ReadFields(const engine::JsonReader& r, TagLineSettings& out);
void ReadFields(const engine::JsonReader& r, PointerVisualSettings& out);
void ReadFields(const engine::JsonReader& r, PostProcessingSettings& out);
void ReadFields(const engine::JsonReader& r, AudioPlayerSettings& out);
void ReadFields(const engine::JsonReader& r, EndCardSettings& out);

}  // namespace Orvane::Creative::VideoRecording
