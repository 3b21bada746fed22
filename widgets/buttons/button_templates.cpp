/*
 * Turns JSON template data into finished button widgets. Each builder makes a root through
 * ReadWidgetRoot, lets BuildControl add the image, label and control that the family shares, then
 * adds its own parts and behaviours and wires them together through their public fields.
 * RegisterButtonTemplates ties the builders to their template names, and as they sit in an unnamed
 * namespace it is their only way out of here.
 */
#include "widgets/buttons/button_templates.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/buttons/generic_button.h"
#include "widgets/buttons/image_toggle.h"
#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/rewarded_button.h"
#include "widgets/buttons/upgrade_button.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/templates/widget_template_reader.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kDegrees;
using engine::JsonRange::kSeconds;
using engine::JsonRange::kUnit;
using nlohmann::json;

// The control's own image on the root (the graphic it presses and swaps), its disabled sprite
// and a label part.
template <class Control>
Control& BuildControl(const JsonReader& r, GameObject& root) {
  // The image gets its sprite before the control is added, because PressScaleControl captures the
  // sprite the image holds at that moment as the normal look. Keep this order.
  auto* image = root.AddComponent<engine::Image>();
  ReadImage(r.Field("image").Object(), *image);
  image->SetRaycastTarget(true);
  ReadTextPart(r, "label", root);
  auto* control = root.AddComponent<Control>();
  // Read after AddComponent because the sprite is stored in the control itself. ShowStateSprite
  // falls back to the captured normal sprite when it is empty.
  ReadSprite(r.Field("disabledSprite"), control->spriteState.disabledSprite);
  return *control;
}

GameObject* BuildGenericButton(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "GenericButton", parent);
  BuildControl<GenericButton>(r, *root);
  // In each builder this call follows the last read, so put reads of new fields above it.
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildImageToggle(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "ImageToggle", parent);
  auto& toggle = BuildControl<ImageToggle>(r, *root);
  ReadSprite(r.Field("selectedSprite"), toggle.spriteState.selectedSprite);
  bool on = false;
  // Applied only when Read succeeds, and through the setter that raises no change event, so
  // building a toggle that starts on does not look like a player's click.
  if (r.Read("isOn", on)) toggle.SetIsOnWithoutNotify(on);
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildRewardedButton(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "RewardedButton", parent);
  ReadImagePart(r, "icon", *root);
  BuildControl<RewardedButton>(r, *root);
  auto* shine = root->AddComponent<ShinyEffectForUGUI>();
  // Each button gets a material of its own, so the shine settings below and the moving location
  // stay separate between buttons.
  shine->SetEffectMaterial(std::make_shared<engine::Material>(ShinyEffectForUGUI::shaderName));
  const JsonReader s = r.Field("shine").Object();
  // One scratch variable serves the five reads. A setter runs only when its own Read succeeded, so
  // a failed read neither leaks the previous value nor replaces the effect's default.
  float value = 0.0f;
  if (s.Read("width", value, kUnit)) shine->SetWidth(value);
  if (s.Read("softness", value, kUnit)) shine->SetSoftness(value);
  if (s.Read("brightness", value, kUnit)) shine->SetBrightness(value);
  if (s.Read("highlight", value, kUnit)) shine->SetHighlight(value);
  if (s.Read("rotation", value, kDegrees)) shine->SetRotation(value);
  r.WarnUnknownKeys();
  return root;
}

// Two behaviours share the root: GenericButton handles the press, NoThanksButton only the fade.
GameObject* BuildNoThanksButton(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "NoThanksButton", parent);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  BuildControl<GenericButton>(r, *root);
  auto* link = root->AddComponent<NoThanksButton>();
  // NoThanksButton checks this reference before each use, and without it nothing would be hidden
  // or faded.
  link->parentCanvasGroup = group;
  r.Read("playFadeInOnEnable", link->playFadeInOnEnable);
  r.Read("fadeInDelay", link->fadeInDelay, kSeconds);
  r.Read("fadeInDuration", link->fadeInDuration, kSeconds);
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildUpgradeButton(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "UpgradeButton", parent);
  auto& button = BuildControl<GenericButton>(r, *root);
  auto* upgrade = root->AddComponent<UpgradeButton>();
  // SetEnabled switches this button's interactable flag, so the upgrade logic and the press look
  // stay in separate components.
  upgrade->button = &button;
  upgrade->upgradeIconImage = ReadImagePart(r, "upgradeIcon", *root);
  upgrade->titleText = ReadTextPart(r, "title", *root);
  upgrade->currencyIconImage = ReadImagePart(r, "currencyIcon", *root);
  upgrade->currencyText = ReadTextPart(r, "price", *root);
  // These two belong to the icons and are swapped by SetEnabled. The root's own disabled sprite
  // was already read in BuildControl.
  ReadSprite(r.Field("upgradeIconDisabledSprite"), upgrade->upgradeIconDisabledSprite);
  ReadSprite(r.Field("currencyIconDisabledSprite"), upgrade->currencyIconDisabledSprite);
  r.WarnUnknownKeys();
  return root;
}

}  // namespace

void RegisterButtonTemplates() {
  engine::Templates::RegisterBuilder("Widgets.GenericButton", BuildGenericButton);
  engine::Templates::RegisterBuilder("Widgets.ImageToggle", BuildImageToggle);
  engine::Templates::RegisterBuilder("Widgets.RewardedButton", BuildRewardedButton);
  engine::Templates::RegisterBuilder("Widgets.NoThanksButton", BuildNoThanksButton);
  engine::Templates::RegisterBuilder("Widgets.UpgradeButton", BuildUpgradeButton);
}

}  // namespace Orvane::UI::Widgets
