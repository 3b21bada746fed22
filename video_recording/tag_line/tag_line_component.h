#pragma once
// Shows a tag line for the whole recording: the overlay is made once from its template under
// the recorder and given the settings' text, font and colours.
#include <string>

#include "engine/core/ref.h"
#include "video_recording/component_base.h"
#include "video_recording/recording_enums.h"
#include "video_recording/tag_line/tag_line_widget.h"

namespace Orvane::Creative::VideoRecording {

class TagLineComponent : public ComponentBase {
 public:
  using TagLineFont = VideoRecording::TagLineFont;

  void OnInitialize() override;
  TagLineWidget* tagLineWidget() const { return _tagLineWidget.get(); }

 private:
  // The settings' font asset of the value; Arial's for any value outside the enumeration.
  const std::string& GetFontAsset(TagLineFont tagLineFont) const;

  engine::Ref<TagLineWidget> _tagLineWidget;
};

}  // namespace Orvane::Creative::VideoRecording
