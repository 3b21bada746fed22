#include "video_recording/video_recording_settings.h"

#include <cmath>
#include <limits>

#include "engine/data/json_math.h"
#include "engine/data/settings_field.h"

namespace Orvane::Creative::VideoRecording {
namespace {

using engine::SettingsFieldError;
using nlohmann::json;

constexpr size_t kMaxText = 4096;      // captions and button texts
constexpr size_t kMaxCueText = 65536;  // the cue list
constexpr size_t kMaxClips = 256;      // clips per list
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Runs read on j[name] when present and not null, prefixing errors with the field's name.
template <class Read>
void Field(const json& j, const char* name, Read read) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return;
  try {
    read(*it);
  } catch (const SettingsFieldError& e) {
    throw SettingsFieldError(engine::detail::JoinPath(name, e.path()), e.reason());
  }
}

void ReadInt(const json& j, const char* name, int32_t& out, int32_t min, int32_t max) {
  Field(j, name, [&](const json& v) {
    int64_t read = 0;
    engine::detail::ReadInteger(v, min, max, read);
    out = static_cast<int32_t>(read);
  });
}

void ReadFloat(const json& j, const char* name, float& out, float min, float max) {
  Field(j, name, [&](const json& v) {
    if (!v.is_number())
      throw SettingsFieldError("", std::string("type must be number, but is ") + v.type_name());
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
      throw SettingsFieldError("", "number " + v.dump() + " is outside [" + std::to_string(min) + ", " +
                                       std::to_string(max) + "]");
    out = static_cast<float>(d);
  });
}

void ReadBool(const json& j, const char* name, bool& out) {
  Field(j, name, [&](const json& v) {
    if (!v.is_boolean())
      throw SettingsFieldError("", std::string("type must be boolean, but is ") + v.type_name());
    out = v.get<bool>();
  });
}

void ReadText(const json& j, const char* name, std::string& out, size_t maxLength = kMaxText) {
  Field(j, name, [&](const json& v) {
    if (!v.is_string())
      throw SettingsFieldError("", std::string("type must be string, but is ") + v.type_name());
    const auto& text = v.get_ref<const std::string&>();
    if (text.size() > maxLength)
      throw SettingsFieldError("", "text of " + std::to_string(text.size()) + " bytes is longer than " +
                                       std::to_string(maxLength));
    out = text;
  });
}

void ReadColor(const json& j, const char* name, engine::Color& out) {
  Field(j, name, [&](const json& v) {
    engine::Color c = out;
    try {
      engine::from_json(v, c);
    } catch (const json::exception& e) {
      throw SettingsFieldError("", engine::detail::JsonReason(e));
    }
    for (float channel : {c.r, c.g, c.b, c.a})
      if (!(channel >= 0.0f && channel <= 1.0f))
        throw SettingsFieldError("", "colour channels must lie in [0, 1]");
    out = c;
  });
}

// An enumeration by its enumerator's name or by any 32-bit number (the features handle values
// outside the enumeration themselves).
template <class E>
void ReadEnum(const json& j, const char* name, E& out) {
  Field(j, name, [&](const json& v) {
    if (v.is_string()) {
      const auto& text = v.get_ref<const std::string&>();
      for (int32_t i = 0; !ToString(static_cast<E>(i)).empty(); ++i) {
        if (ToString(static_cast<E>(i)) == text) return void(out = static_cast<E>(i));
      }
      throw SettingsFieldError("", "unknown value \"" + text.substr(0, 64) + "\"");
    }
    int64_t read = 0;
    engine::detail::ReadInteger(v, kIntMin, kIntMax, read);
    out = static_cast<E>(read);
  });
}

void ReadNames(const json& j, const char* name, std::vector<std::string>& out) {
  Field(j, name, [&](const json& v) {
    if (!v.is_array())
      throw SettingsFieldError("", std::string("type must be array, but is ") + v.type_name());
    if (v.size() > kMaxClips)
      throw SettingsFieldError("", "more than " + std::to_string(kMaxClips) + " entries");
    std::vector<std::string> names;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_string())
        throw SettingsFieldError("[" + std::to_string(i) + "]",
                                 std::string("type must be string, but is ") + v[i].type_name());
      names.push_back(v[i].get<std::string>());
    }
    out = std::move(names);
  });
}

template <class T>
void ReadRecord(const json& j, const char* name, T& out) {
  Field(j, name, [&](const json& v) { from_json(v, out); });
}

}  // namespace

void from_json(const json& j, TagLineSettings& out) {
  engine::RequireObject(j);
  ReadText(j, "tagLineWidgetPrefab", out.tagLineWidgetPrefab);
  ReadText(j, "arialFontAsset", out.arialFontAsset);
  ReadText(j, "arialRoundedFontAsset", out.arialRoundedFontAsset);
  ReadText(j, "calibriFontAsset", out.calibriFontAsset);
  ReadText(j, "impactFontAsset", out.impactFontAsset);
}

void from_json(const json& j, PointerVisualSettings& out) {
  engine::RequireObject(j);
  ReadText(j, "pointerVisualWidgetPrefab", out.pointerVisualWidgetPrefab);
}

void from_json(const json& j, PostProcessingSettings& out) {
  engine::RequireObject(j);
  ReadText(j, "postProcessVolumePrefab", out.postProcessVolumePrefab);
  ReadText(j, "postProcessResources", out.postProcessResources);
}

void from_json(const json& j, AudioPlayerSettings& out) {
  engine::RequireObject(j);
  ReadNames(j, "audioClips", out.audioClips);
  ReadNames(j, "musicClips", out.musicClips);
}

void from_json(const json& j, EndCardSettings& out) {
  engine::RequireObject(j);
  ReadText(j, "standardEndCardWidget", out.standardEndCardWidget);
}

void from_json(const json& j, VideoRecordingSettings& out) {
  engine::RequireObject(j);
  ReadBool(j, "enableTagLine", out.enableTagLine);
  ReadText(j, "tagLineText", out.tagLineText);
  ReadEnum(j, "tagLineFont", out.tagLineFont);
  ReadColor(j, "tagLineTextColor", out.tagLineTextColor);
  ReadColor(j, "tagLineBackgroundColor", out.tagLineBackgroundColor);

  ReadBool(j, "enablePointerVisual", out.enablePointerVisual);
  ReadEnum(j, "pointerVisualStyle", out.pointerVisualStyle);
  ReadEnum(j, "pointerClickStyle", out.pointerClickStyle);
  ReadInt(j, "pointerVisualSize", out.pointerVisualSize, 1, 4096);
  ReadEnum(j, "pointerVisualMode", out.pointerVisualMode);

  ReadBool(j, "enablePostProcessing", out.enablePostProcessing);
  ReadBool(j, "enableColorGrading", out.enableColorGrading);
  ReadColor(j, "colorGradingColorFilter", out.colorGradingColorFilter);
  ReadInt(j, "colorGradingHueShift", out.colorGradingHueShift, -180, 180);
  ReadInt(j, "colorGradingSaturation", out.colorGradingSaturation, -100, 100);
  ReadInt(j, "colorGradingBrightness", out.colorGradingBrightness, -100, 100);
  ReadInt(j, "colorGradingContrast", out.colorGradingContrast, -100, 100);
  ReadBool(j, "enableAmbientOcclusion", out.enableAmbientOcclusion);
  ReadFloat(j, "ambientOcclusionIntensity", out.ambientOcclusionIntensity, 0.0f, 4.0f);
  ReadFloat(j, "ambientOcclusionRadius", out.ambientOcclusionRadius, 0.0001f, 3.0f);
  ReadColor(j, "ambientOcclusionColor", out.ambientOcclusionColor);
  ReadBool(j, "enableDepthOfField", out.enableDepthOfField);
  ReadFloat(j, "depthOfFieldFocusDistance", out.depthOfFieldFocusDistance, 0.1f, 1000.0f);
  ReadFloat(j, "depthOfFieldAperture", out.depthOfFieldAperture, 0.05f, 32.0f);
  ReadFloat(j, "depthOfFieldFocalLength", out.depthOfFieldFocalLength, 1.0f, 300.0f);
  ReadBool(j, "enableMotionBlur", out.enableMotionBlur);
  ReadInt(j, "motionBlurShutterAngle", out.motionBlurShutterAngle, 0, 360);
  ReadBool(j, "enableVignette", out.enableVignette);
  ReadColor(j, "vignetteColor", out.vignetteColor);
  ReadFloat(j, "vignetteIntensity", out.vignetteIntensity, 0.0f, 1.0f);
  ReadFloat(j, "vignetteSmoothness", out.vignetteSmoothness, 0.01f, 1.0f);
  ReadBool(j, "enableSobelOutline", out.enableSobelOutline);
  ReadFloat(j, "sobelOutlineResolution", out.sobelOutlineResolution, 0.01f, 10.0f);
  ReadColor(j, "sobelOutlineColor", out.sobelOutlineColor);

  ReadBool(j, "enableEndCard", out.enableEndCard);
  ReadFloat(j, "endCardShowTime", out.endCardShowTime, 0.0f, 86400.0f);
  ReadColor(j, "endCardBackgroundColor", out.endCardBackgroundColor);
  ReadFloat(j, "endCardBackgroundBlur", out.endCardBackgroundBlur, 0.0f, 64.0f);
  ReadColor(j, "endCardPlayButtonColor", out.endCardPlayButtonColor);
  ReadText(j, "endCardPlayButtonText", out.endCardPlayButtonText);

  ReadBool(j, "enableAudioPlayer", out.enableAudioPlayer);
  ReadText(j, "audioPlayerData", out.audioPlayerData, kMaxCueText);
  ReadEnum(j, "audioPlayerMusic", out.audioPlayerMusic);
  ReadFloat(j, "audioPlayerMusicPrewarm", out.audioPlayerMusicPrewarm, 0.0f, 3600.0f);
  ReadBool(j, "audioPlayerMute3DGameAudio", out.audioPlayerMute3DGameAudio);

  ReadBool(j, "hideGameUI", out.hideGameUI);

  ReadRecord(j, "tagLineSettings", out.tagLineSettings);
  ReadRecord(j, "pointerVisualSettings", out.pointerVisualSettings);
  ReadRecord(j, "postProcessingSettings", out.postProcessingSettings);
  ReadRecord(j, "audioPlayerSettings", out.audioPlayerSettings);
  ReadRecord(j, "endCardSettings", out.endCardSettings);
}

}  // namespace Orvane::Creative::VideoRecording
