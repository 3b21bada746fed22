/*
 * Applies text, font and colours to the two parts of the caption. Each setter does nothing when
 * the reference it needs is empty, so a template may leave out the band or the text.
 */
#include "video_recording/tag_line/tag_line_widget.h"

#include "engine/core/log.h"
#include "engine/ui/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Orvane::Creative::VideoRecording {

void TagLineWidget::SetTagLineText(std::string_view text) {
  if (auto* t = tagLineText.get()) t->SetText(text);
}

void TagLineWidget::SetTagLineFont(const std::string& fontAsset) {
  engine::Text* text = tagLineText.get();
  // An empty asset name leaves the font as it is, without a warning.
  if (!text || fontAsset.empty()) return;
  // A failed load is logged only when a font loader exists; without a loader the current font
  // stays and nothing is reported.
  if (auto font = engine::Font::Load(fontAsset)) {
    text->SetFont(std::move(font));
  } else if (engine::Font::HasLoader()) {
    engine::Log::Warning("TagLineWidget: font \"{}\" cannot be opened; the tag line keeps its font",
                         fontAsset);
  }
}

void TagLineWidget::SetTagLineTextColor(engine::Color color) {
  if (auto* t = tagLineText.get()) t->SetColor(color);
}

void TagLineWidget::SetBackgroundColor(engine::Color color) {
  if (auto* i = backgroundImage.get()) i->SetColor(color);
}

}  // namespace Orvane::Creative::VideoRecording
