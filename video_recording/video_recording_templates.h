#pragma once
// The recorder's authored templates, built from JSON resources:
//   "VideoRecording.PointerOverlay"  an overlay canvas with the three styled hand pointers
//   "VideoRecording.TagLine"         a caption band with its text
//   "VideoRecording.StandardEndCard" the end card: backdrop, icon and play button
//   "VideoRecording.PostProcessVolume" a global volume whose profile holds all six effects
// Overlays are canvases drawn above the game ("sortingOrder"); sizes are UI units of the
// 1080 x 1920 reference screen. Numbers are range-checked; errors name the field.
namespace Orvane::Creative::VideoRecording {

// Also registers the end card's backdrop shader.
void RegisterVideoRecordingTemplates();

}  // namespace Orvane::Creative::VideoRecording
