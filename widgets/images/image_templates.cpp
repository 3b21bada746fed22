#include "widgets/images/image_templates.h"

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/templates/widget_template_reader.h"

namespace Orvane::UI::Widgets {
namespace {

engine::GameObject* BuildSlicedFilledImage(const nlohmann::json& data, engine::GameObject* parent) {
  const engine::JsonReader r(data);
  engine::GameObject* root = ReadWidgetRoot(r, "SlicedFilledImage", parent);
  ReadSlicedFilled(r, *root->AddComponent<SlicedFilledImage>());
  r.WarnUnknownKeys();
  return root;
}

}  // namespace

void RegisterImageTemplates() {
  engine::Templates::RegisterBuilder("Widgets.SlicedFilledImage", BuildSlicedFilledImage);
}

}  // namespace Orvane::UI::Widgets
