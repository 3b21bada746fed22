/*
 * Registers the builder through which a template creates a sliced filled image: the component is
 * added to the template's root, then its settings are read from the JSON into it.
 */
#include "widgets/images/image_templates.h"

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/templates/widget_template_reader.h"

namespace Orvane::UI::Widgets {
namespace {

void FillSlicedFilledImage(const engine::JsonReader& r, engine::GameObject& root) {
  ReadSlicedFilled(r, *root.AddComponent<SlicedFilledImage>());
}

}  // namespace

void RegisterImageTemplates() {
  engine::Templates::RegisterBuilder("Widgets.SlicedFilledImage",
                                     WidgetBuilder("SlicedFilledImage", FillSlicedFilledImage));
}

}  // namespace Orvane::UI::Widgets
