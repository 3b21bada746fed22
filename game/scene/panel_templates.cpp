// Builders of the five panel templates: {"template": "MenuPanel", "layout": <UI node>, ...}. The
// layout names its objects after the panel fields that hold them (StartButton, DoneButton, ...).
#include "game/scene/panel_templates.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/scene/ui_node_builder.h"
#include "game/ui/panels/finish_fail_panel.h"
#include "game/ui/panels/finish_success_panel.h"
#include "game/ui/panels/gameplay_panel.h"
#include "game/ui/panels/loading_panel.h"
#include "game/ui/panels/menu_panel.h"
#include "game/ui/panels/start_button.h"

namespace Game {

namespace {

using engine::GameObject;
using nlohmann::json;

// The component T on the descendant named name; null (logged) when either is missing.
template <class T>
T* Named(GameObject& root, const char* name, bool required = true) {
  GameObject* object = root.FindInChildren(name);
  T* component = object ? object->GetComponent<T>() : nullptr;
  // A component of the wrong type counts the same as a missing object. Optional parts pass false
  // for required, and their callers get null without a log line.
  if (!component && required) engine::Log::Error("{}: the layout has no usable \"{}\"", root.name(), name);
  return component;
}

// Registers a builder that makes the objects of the layout, adds the Panel component to their root
// and lets wire fill its fields. Wiring comes last because it searches the finished layout by
// name.
template <class Panel, class Wire>
void RegisterPanel(const char* templateName, Wire wire) {
  // The lambda copies wire, because the builder is kept and run after this call has returned.
  engine::Templates::RegisterBuilder(
      templateName, [wire](const json& data, GameObject* parent) -> GameObject* {
        GameObject* root = UI::UiNodeBuilder::Build(engine::JsonReader(data).Field("layout"), parent);
        // An authored group is kept and one is added only when the layout has none, so the root
        // does not get two. It is in place before the panel component arrives.
        if (!root->GetComponent<engine::CanvasGroup>()) root->AddComponent<engine::CanvasGroup>();
        wire(*root->AddComponent<Panel>(), *root, data);
        return root;
      });
}

}  // namespace

void RegisterPanelTemplates() {
  using namespace UI::Panels;
  RegisterPanel<LoadingPanel>("LoadingPanel", [](LoadingPanel& panel, GameObject& root, const json& data) {
    const engine::JsonReader r(data);
    r.Read("loadingDuration", panel.loadingDuration, engine::JsonRange::kSeconds);
    r.Read("extendedDuration", panel.extendedDuration, engine::JsonRange::kSeconds);
    // The fill is optional: a loading layout without it still builds, and the field stays null.
    panel.progressFill = Named<engine::Image>(root, "ProgressFill", false);
  });
  RegisterPanel<MenuPanel>("MenuPanel", [](MenuPanel& panel, GameObject& root, const json&) {
    // The result is not kept; the call serves only to log an error when the layout lacks a usable
    // start button.
    Named<StartButton>(root, "StartButton");
    panel.settingsButton = Named<engine::Button>(root, "SettingsButton");
    GameObject* popupObject = root.FindInChildren("SettingsPopup");
    if (!popupObject) {
      engine::Log::Error("{}: the layout has no \"SettingsPopup\"", root.name());
      // Ends the wiring but not the build: the menu is still returned, with its settingsPopup
      // unset.
      return;
    }
    if (!popupObject->GetComponent<engine::CanvasGroup>()) popupObject->AddComponent<engine::CanvasGroup>();
    auto* popup = popupObject->AddComponent<SettingsPopup>();
    // The popup's parts are searched from the popup and not from the root, so a "CloseButton"
    // elsewhere in the menu is not picked up by mistake.
    popup->closeButton = Named<engine::Button>(*popupObject, "CloseButton");
    popup->termsOfUseButton = Named<engine::Button>(*popupObject, "TermsOfUseButton");
    popup->privacyPolicyButton = Named<engine::Button>(*popupObject, "PrivacyPolicyButton");
    popup->vibrationToggle = Named<engine::Toggle>(*popupObject, "VibrationToggle");
    panel.settingsPopup = popup;
  });
  RegisterPanel<GameplayPanel>("GameplayPanel", [](GameplayPanel& panel, GameObject& root, const json&) {
    // The slot holds the race's HUD once a mini-game registers its component for it.
    panel.redLightPanel = Named<MiniGameHud>(root, "RedLightPanel", false);
  });
  RegisterPanel<FinishSuccessPanel>(
      "FinishSuccessPanel", [](FinishSuccessPanel& panel, GameObject& root, const json&) {
        panel.doneButton = Named<engine::Button>(root, "DoneButton");
        panel.emojiImage = Named<engine::Image>(root, "EmojiImage");
        // This field takes the object itself, so the lookup bypasses Named, and a missing effect
        // is not logged.
        panel.confettiEffect = root.FindInChildren("ConfettiEffect");
        panel.redLightFinishPanel = Named<MiniGameFinishPanel>(root, "RedLightFinishPanel", false);
      });
  RegisterPanel<FinishFailPanel>("FinishFailPanel",
                                 [](FinishFailPanel& panel, GameObject& root, const json&) {
                                   // Both parts are required: a missing one is logged, yet the
                                   // panel is still built with that field null.
                                   panel.retryButton = Named<engine::Button>(root, "RetryButton");
                                   panel.emojiImage = Named<engine::Image>(root, "EmojiImage");
                                 });
}

}  // namespace Game
