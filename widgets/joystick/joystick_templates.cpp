/*
 * Builds a virtual joystick from JSON and registers that builder under a template name. The root
 * object carries the touch area image and the joystick component, and its "Content" child carries
 * the canvas group, the base image and the knob. The children are made first, so that the
 * component can be handed its references to them; the remaining fields are then read straight into
 * its members, with the member itself passed as the target.
 */
#include "widgets/joystick/joystick_templates.h"

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "widgets/joystick/virtual_joystick_widget.h"
#include "widgets/templates/widget_template_reader.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kSeconds;
using nlohmann::json;

constexpr engine::FloatRange kRadius{0.0, 10000.0};

GameObject* BuildJoystick(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "VirtualJoystick", parent);
  // The touch area takes the hits (clear unless the data colours it).
  auto* area = root->AddComponent<engine::Image>();
  // The clear colour has to be set before ReadImage, so that a colour in the data can replace it.
  // The raycast flag is set after it, so the area takes hits whatever the data held.
  area->SetColor(engine::Colors::white.WithAlpha(0.0f));
  ReadImage(r.Field("area").Object(), *area);
  area->SetRaycastTarget(true);
  // The stick's base, a square of the content size at the widget's centre.
  const JsonReader content = r.Field("content").Object();
  GameObject* contentObject = CreateUiObject("Content", root, {0, 0}, {300, 300});
  ReadRect(content, *contentObject->GetComponent<engine::RectTransform>());
  auto* group = contentObject->AddComponent<engine::CanvasGroup>();
  ReadImage(content, *AddImage(*contentObject, nullptr, engine::Colors::white));
  engine::Image* knob = ReadImagePart(r.Field("content").Object(), "knob", *contentObject);
  auto* stick = root->AddComponent<VirtualJoystickWidget>();
  // The widget's Awake derives its container from this group and centres the anchors of this knob,
  // so both references must be set before Awake runs.
  stick->contentCanvasGroup = group;
  stick->knobImage = knob;
  r.Read("resetOnInputUp", stick->resetOnInputUp);
  r.Read("knobMoveRadius", stick->knobMoveRadius, kRadius);
  r.Read("useDynamicPositioning", stick->useDynamicPositioning);
  r.Read("autoHideAtDynamicPositioning", stick->autoHideAtDynamicPositioning);
  r.Read("autoHideFadeDelay", stick->autoHideFadeDelay, kSeconds);
  r.Read("autoHideFadeDuration", stick->autoHideFadeDuration, kSeconds);
  r.Read("autoHideWaitInitialInput", stick->autoHideWaitInitialInput);
  r.WarnUnknownKeys();
  return root;
}

}  // namespace

void RegisterJoystickTemplates() {
  engine::Templates::RegisterBuilder("Widgets.VirtualJoystick", BuildJoystick);
}

}  // namespace Orvane::UI::Widgets
