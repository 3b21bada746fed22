/*
 * Builds the caption overlay at the start and fills it from the recording settings. The widget
 * applies the values to its text and image, while this component picks the template and maps the
 * font choice to an asset name.
 */
#include "video_recording/tag_line/tag_line_component.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/templates.h"
#include "video_recording/creative_video_recording.h"
#include "video_recording/tag_line/tag_line_widget.h"

namespace Orvane::Creative::VideoRecording {

void TagLineComponent::OnInitialize() {
  const VideoRecordingSettings& settings = *Settings();
  if (!settings.enableTagLine) return;
  const std::string& prefab = settings.tagLineSettings.tagLineWidgetPrefab;
  engine::GameObject* overlay = engine::Templates::Instantiate(prefab, &MonoHandler()->gameObject());
  // A template that cannot be made and one without a TagLineWidget end in the same error below,
  // and _tagLineWidget then stays empty.
  TagLineWidget* widget = overlay ? overlay->GetComponent<TagLineWidget>() : nullptr;
  if (!widget) {
    engine::Log::Error("TagLineComponent: template \"{}\" has no tag line", prefab);
    return;
  }
  _tagLineWidget = widget;
  widget->SetTagLineText(settings.tagLineText);
  widget->SetTagLineFont(GetFontAsset(settings.tagLineFont));
  widget->SetTagLineTextColor(settings.tagLineTextColor);
  widget->SetBackgroundColor(settings.tagLineBackgroundColor);
}

const std::string& TagLineComponent::GetFontAsset(TagLineFont tagLineFont) const {
  const TagLineSettings& fonts = Settings()->tagLineSettings;
  switch (tagLineFont) {
    case TagLineFont::Arial: return fonts.arialFontAsset;
    case TagLineFont::ArialRounded: return fonts.arialRoundedFontAsset;
    case TagLineFont::Calibri: return fonts.calibriFontAsset;
    case TagLineFont::Impact: return fonts.impactFontAsset;
  }
  // Reached by numbers that the settings reader lets through although they have no name, for
  // example 9.
  return fonts.arialFontAsset;
}

}  // namespace Orvane::Creative::VideoRecording
