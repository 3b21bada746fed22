/*
 * Fills the recording settings from a JSON record, with one ReadFields overload for each block.
 * Fields are read by name, with a length cap or a value range where one applies. Enumerations are
 * looser: ReadEnum also takes numbers that have no name, and the code using the value supplies the
 * fallback. The nested blocks are read last, through ReadObject.
 */
#include "video_recording/video_recording_settings.h"

#include <limits>

namespace Orvane::Creative::VideoRecording {
namespace {

using engine::FloatRange;
using engine::IntRange;
using engine::JsonReader;

constexpr size_t kMaxText = 4096;      // captions and button texts
// Sixteen times kMaxText, because the whole cue list arrives as one string.
constexpr size_t kMaxCueText = 65536;  // the cue list
constexpr size_t kMaxClips = 256;      // clips per list
// Passed with each colour field below, so all colours share one channel range.
constexpr FloatRange kChannel = engine::JsonRange::kUnit;

// An enumeration by its enumerator's name or by any 32-bit number (the features handle values
// outside the enumeration themselves).
template <class E>
void ReadEnum(const JsonReader& r, const char* name, E& out) {
  // Numbers and names take separate paths. The number 7 for a PointerStyle is stored as it is;
  // WidgetFor later finds no widget for it, and SetPointerStyle keeps the previous pointer or
  // takes its default.
  const JsonReader field = r.Field(name);
  if (field.IsNumber()) {
    int32_t value = 0;
    // The value is read into a local first, so out changes only when the read succeeds.
    if (field.Get(value, IntRange{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}))
      out = static_cast<E>(value);
    return;
  }
  // The list holds bare pointers from data(). This works because the names are whole string
  // literals, which end in a zero character and live as long as the program.
  std::vector<std::pair<const char*, E>> names;
  // Counts up from 0 until ToString returns an empty name: ClickStyle gives None and Scale and
  // stops at 2. Enumerators must therefore run from 0 without gaps, or the names after a gap would
  // not be recognised.
  for (int32_t i = 0; !ToString(static_cast<E>(i)).empty(); ++i)
    names.emplace_back(ToString(static_cast<E>(i)).data(), static_cast<E>(i));
  field.GetEnum(out, std::span<const std::pair<const char*, E>>(names));
}

void ReadText(const JsonReader& r, const char* name, std::string& out, size_t maxLength = kMaxText) {
  r.Read(name, out, maxLength);
}

}  // namespace

void ReadFields(const JsonReader& r, TagLineSettings& out) {
  ReadText(r, "tagLineWidgetPrefab", out.tagLineWidgetPrefab);
  ReadText(r, "arialFontAsset", out.arialFontAsset);
  ReadText(r, "arialRoundedFontAsset", out.arialRoundedFontAsset);
  ReadText(r, "calibriFontAsset", out.calibriFontAsset);
  ReadText(r, "impactFontAsset", out.impactFontAsset);
}

void ReadFields(const JsonReader& r, PointerVisualSettings& out) {
  ReadText(r, "pointerVisualWidgetPrefab", out.pointerVisualWidgetPrefab);
}

void ReadFields(const JsonReader& r, PostProcessingSettings& out) {
  ReadText(r, "postProcessVolumePrefab", out.postProcessVolumePrefab);
  ReadText(r, "postProcessResources", out.postProcessResources);
}

void ReadFields(const JsonReader& r, AudioPlayerSettings& out) {
  // The cap is applied to each of the two lists by itself, not to their sum.
  r.Read("audioClips", out.audioClips, kMaxClips);
  r.Read("musicClips", out.musicClips, kMaxClips);
}

void ReadFields(const JsonReader& r, EndCardSettings& out) {
  ReadText(r, "standardEndCardWidget", out.standardEndCardWidget);
}

void ReadFields(const JsonReader& r, VideoRecordingSettings& out) {
  r.Field("type");  // the record's kind, checked by the loader
  r.Read("enableTagLine", out.enableTagLine);
  ReadText(r, "tagLineText", out.tagLineText);
  // A number outside the enumeration ends up as Arial in GetFontAsset.
  ReadEnum(r, "tagLineFont", out.tagLineFont);
  r.Read("tagLineTextColor", out.tagLineTextColor, kChannel);
  r.Read("tagLineBackgroundColor", out.tagLineBackgroundColor, kChannel);

  r.Read("enablePointerVisual", out.enablePointerVisual);
  ReadEnum(r, "pointerVisualStyle", out.pointerVisualStyle);
  ReadEnum(r, "pointerClickStyle", out.pointerClickStyle);
  // PointerVisualWidget::SetSize uses this as the image's height, so the lower bound of 1 keeps
  // the height above zero.
  r.Read("pointerVisualSize", out.pointerVisualSize, IntRange{1, 4096});
  ReadEnum(r, "pointerVisualMode", out.pointerVisualMode);

  r.Read("enablePostProcessing", out.enablePostProcessing);
  r.Read("enableColorGrading", out.enableColorGrading);
  r.Read("colorGradingColorFilter", out.colorGradingColorFilter, kChannel);
  // The hue range spans one full turn, 360 degrees. This value and the next three are whole
  // numbers here and become floats in InitializeColorGrading.
  r.Read("colorGradingHueShift", out.colorGradingHueShift, IntRange{-180, 180});
  r.Read("colorGradingSaturation", out.colorGradingSaturation, IntRange{-100, 100});
  r.Read("colorGradingBrightness", out.colorGradingBrightness, IntRange{-100, 100});
  r.Read("colorGradingContrast", out.colorGradingContrast, IntRange{-100, 100});
  r.Read("enableAmbientOcclusion", out.enableAmbientOcclusion);
  r.Read("ambientOcclusionIntensity", out.ambientOcclusionIntensity, FloatRange{0.0, 4.0});
  // The radius has to stay above zero, while the intensity may be 0.
  r.Read("ambientOcclusionRadius", out.ambientOcclusionRadius, FloatRange{0.0001, 3.0});
  r.Read("ambientOcclusionColor", out.ambientOcclusionColor, kChannel);
  r.Read("enableDepthOfField", out.enableDepthOfField);
  // All three lens values have a lower bound above zero, so 0 is outside the range even when the
  // effect is off.
  r.Read("depthOfFieldFocusDistance", out.depthOfFieldFocusDistance, FloatRange{0.1, 1000.0});
  r.Read("depthOfFieldAperture", out.depthOfFieldAperture, FloatRange{0.05, 32.0});
  r.Read("depthOfFieldFocalLength", out.depthOfFieldFocalLength, FloatRange{1.0, 300.0});
  r.Read("enableMotionBlur", out.enableMotionBlur);
  r.Read("motionBlurShutterAngle", out.motionBlurShutterAngle, IntRange{0, 360});
  r.Read("enableVignette", out.enableVignette);
  r.Read("vignetteColor", out.vignetteColor, kChannel);
  r.Read("vignetteIntensity", out.vignetteIntensity, FloatRange{0.0, 1.0});
  r.Read("vignetteSmoothness", out.vignetteSmoothness, FloatRange{0.01, 1.0});
  r.Read("enableSobelOutline", out.enableSobelOutline);
  // The renderer multiplies this by the screen size, so the lower bound keeps the shader's
  // resolution above zero: 0.01 x 1920 = 19.2.
  r.Read("sobelOutlineResolution", out.sobelOutlineResolution, FloatRange{0.01, 10.0});
  r.Read("sobelOutlineColor", out.sobelOutlineColor, kChannel);

  r.Read("enableEndCard", out.enableEndCard);
  r.Read("endCardShowTime", out.endCardShowTime, engine::JsonRange::kSeconds);
  r.Read("endCardBackgroundColor", out.endCardBackgroundColor, kChannel);
  r.Read("endCardBackgroundBlur", out.endCardBackgroundBlur, FloatRange{0.0, 64.0});
  r.Read("endCardPlayButtonColor", out.endCardPlayButtonColor, kChannel);
  ReadText(r, "endCardPlayButtonText", out.endCardPlayButtonText);

  r.Read("enableAudioPlayer", out.enableAudioPlayer);
  // Takes the larger cap, because a cue list may be much longer than a caption.
  ReadText(r, "audioPlayerData", out.audioPlayerData, kMaxCueText);
  ReadEnum(r, "audioPlayerMusic", out.audioPlayerMusic);
  r.Read("audioPlayerMusicPrewarm", out.audioPlayerMusicPrewarm, FloatRange{0.0, 3600.0});
  r.Read("audioPlayerMute3DGameAudio", out.audioPlayerMute3DGameAudio);

  r.Read("hideGameUI", out.hideGameUI);

  // The names of templates and assets sit in nested objects of their own, apart from the values
  // that shape a single recording.
  r.ReadObject("tagLineSettings", out.tagLineSettings);
  r.ReadObject("pointerVisualSettings", out.pointerVisualSettings);
  r.ReadObject("postProcessingSettings", out.postProcessingSettings);
  r.ReadObject("audioPlayerSettings", out.audioPlayerSettings);
  r.ReadObject("endCardSettings", out.endCardSettings);
}

}  // namespace Orvane::Creative::VideoRecording
