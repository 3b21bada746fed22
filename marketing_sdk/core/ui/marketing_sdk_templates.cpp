/*
 * Builds the object trees of the SDK's own panels and dummy ads in code, with JSON data adjusting
 * the parts. RegisterMarketingSDKTemplates ties each template name to a builder; a builder takes
 * the data and a parent, creates a canvas root, adds the child parts and returns the root. Each
 * builder also puts the controlling component on the root and sets its references to the parts,
 * since those components work through these references and do not search for their children. Data
 * sections are looked up by part name, and a missing one still leads to the part being created
 * from the values given here.
 */
#include "marketing_sdk/core/ui/marketing_sdk_templates.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "marketing_sdk/core/consent/privacy_policy_panel.h"
#include "marketing_sdk/core/info_dialog_panel.h"
#include "marketing_sdk/core/ui/dummy_banner_ad.h"
#include "marketing_sdk/core/ui/dummy_interstitial_ad.h"
#include "marketing_sdk/core/ui/dummy_rewarded_ad.h"
#include "marketing_sdk/core/ui/ui_parts.h"

namespace Orvane::MarketingSDK::Core::UI {
namespace {

using nlohmann::json;
constexpr engine::Color kPanelColor{0.1f, 0.1f, 0.12f, 0.92f};
constexpr engine::Color kAcceptColor{0.2f, 0.65f, 0.3f, 1.0f};
constexpr engine::Color kRejectColor{0.55f, 0.55f, 0.58f, 1.0f};
// Alpha 0 leaves the link buttons without a visible background, so just their labels show.
constexpr engine::Color kLinkColor{0.0f, 0.0f, 0.0f, 0.0f};

// A part's data (null when absent; another type than an object is an error, read as absent).
const json& Part(const json& data, const char* name) {
  return engine::JsonReader(data).Field(name).Object().Json();
}

engine::GameObject* BuildInfoDialogPanel(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = CreateCanvas("InfoDialogPanel", parent, data);
  engine::GameObject* panel = CreateRect("InfoMessagePanel", root, Part(data, "panel"), {900.0f, 160.0f});
  // The message is an overlay to be read, not touched: the image is no raycast target, and the
  // canvas group below also turns off raycast blocking and interaction for what the panel
  // contains.
  AddImage(*panel, Part(data, "panel"), kPanelColor)->SetRaycastTarget(false);
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  group->SetInteractable(false);
  auto* text = AddText(*CreateFill("InfoMessageText", panel), Part(data, "text"), "");
  auto* toast = root->AddComponent<InfoDialogPanel>();
  // The component gets the canvas group, not the panel object, so it can act on the message as a
  // whole.
  toast->infoMessagePanel = group;
  toast->infoMessageText = text;
  return root;
}

// The four buttons of one consent panel, in the order reject, accept, terms of use, privacy.
struct ConsentButtons {
  // The struct is filled by position, so this order has to match the initializer in
  // BuildConsentButtons. Swapping two names here would compile, as the types are equal, and would
  // silently wire reject to accept.
  engine::Button *reject, *accept, *terms, *privacy;
};

ConsentButtons BuildConsentButtons(engine::GameObject* panel, const json& data) {
  // Braced initializers are evaluated left to right, so the buttons are also created in this
  // order.
  return {CreateButton("RejectButton", panel, Part(data, "rejectButton"), "Reject", kRejectColor),
          CreateButton("AcceptButton", panel, Part(data, "acceptButton"), "Accept", kAcceptColor),
          CreateButton("TermsOfUseButton", panel, Part(data, "termsOfUseButton"), "Terms of Use", kLinkColor),
          CreateButton("PrivacyPolicyButton", panel, Part(data, "privacyPolicyButton"), "Privacy Policy",
                       kLinkColor)};
}

// Both consent panels are built side by side under one root, and neither is hidden here; showing
// the right one is left to the component, which gets both rectangles and all eight buttons.
engine::GameObject* BuildPrivacyPolicyPanel(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = CreateCanvas("PrivacyPolicyPanel", parent, data);
  AddImage(*CreateFill("Shade", root), Part(data, "shade"), {0.0f, 0.0f, 0.0f, 0.6f});
  auto* panel = root->AddComponent<GDPR::PrivacyPolicyPanel>();

  const json& mainData = Part(data, "mainPanel");
  engine::GameObject* main = CreateRect("MainPanel", root, mainData, {960.0f, 1200.0f});
  AddImage(*main, mainData, kPanelColor);
  engine::GameObject* title = CreateRect("Title", main, Part(mainData, "title"), {880.0f, 300.0f});
  // The title is the one text whose reference is kept; the body texts get their content from the
  // data alone, and their fallback is empty.
  panel->titleText = AddText(*title, Part(mainData, "title"), "");
  AddText(*CreateRect("Body", main, Part(mainData, "body"), {880.0f, 400.0f}), Part(mainData, "body"), "");
  const ConsentButtons mainButtons = BuildConsentButtons(main, mainData);
  panel->mainPanel = main->GetComponent<engine::RectTransform>();
  panel->mainPanelRejectButton = mainButtons.reject;
  panel->mainPanelAcceptButton = mainButtons.accept;
  panel->mainPanelTermsOfUseButton = mainButtons.terms;
  panel->mainPanelPrivacyPolicyButton = mainButtons.privacy;

  // The second panel uses the same part names as the first but reads them from its own section, so
  // "acceptButton" under "mainPanel" has no effect on the one here.
  const json& secondData = Part(data, "secondChancePanel");
  engine::GameObject* second = CreateRect("SecondChancePanel", root, secondData, {960.0f, 1200.0f});
  AddImage(*second, secondData, kPanelColor);
  AddText(*CreateRect("Body", second, Part(secondData, "body"), {880.0f, 400.0f}), Part(secondData, "body"),
          "");
  // A fresh set of buttons is needed because each panel has its own four references; sharing the
  // first set would leave this panel without any.
  const ConsentButtons secondButtons = BuildConsentButtons(second, secondData);
  panel->secondChancePanel = second->GetComponent<engine::RectTransform>();
  panel->secondChancePanelRejectButton = secondButtons.reject;
  panel->secondChancePanelAcceptButton = secondButtons.accept;
  panel->secondChancePanelTermsOfUseButton = secondButtons.terms;
  panel->secondChancePanelPrivacyPolicyButton = secondButtons.privacy;
  return root;
}

engine::GameObject* BuildDummyBannerAd(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = CreateCanvas("DummyBannerAd", parent, data);
  // A copy, because the anchor defaults are written into it and the caller's data is const. If the
  // section is absent the copy is null: contains then returns false, and the first assignment by
  // key turns it into an object.
  json background = Part(data, "background");
  // Each anchor is defaulted on its own, so data may give just one of them. With neither given
  // they run from (0, 0) to (1, 0), which stretches the strip along one edge of the canvas.
  if (!background.contains("anchorMin")) background["anchorMin"] = {0.0f, 0.0f};
  if (!background.contains("anchorMax")) background["anchorMax"] = {1.0f, 0.0f};
  engine::GameObject* strip = CreateRect("Background", root, background, {0.0f, 150.0f});
  auto* rect = strip->GetComponent<engine::RectTransform>();
  // Set after CreateRect, so these values win over earlier ones. With the pivot at y = 0 that edge
  // stays put when ShowAd changes the height, and the strip grows away from it.
  rect->SetPivot({0.5f, 0.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  auto* image = AddImage(*strip, background, {0.95f, 0.75f, 0.1f, 1.0f});
  // Keeps the strip's image from catching touches meant for what lies behind it.
  image->SetRaycastTarget(false);
  AddText(*CreateFill("Label", strip), Part(data, "label"), "Dummy Banner");
  // ShowAd resizes the strip through this reference; without it a requested height would be
  // ignored.
  root->AddComponent<DummyBannerAd>()->backgroundImage = image;
  return root;
}

// The part both full-screen ads have in common: canvas, background and label. It adds no component
// and no buttons, so a root returned from here cannot be opened or closed until the caller adds
// its view.
engine::GameObject* BuildFullScreenAd(const char* name, const json& data, engine::GameObject* parent,
                                      const char* defaultLabel) {
  engine::GameObject* root = CreateCanvas(name, parent, data);
  AddImage(*CreateFill("Background", root), Part(data, "background"), {0.15f, 0.2f, 0.45f, 1.0f});
  AddText(*CreateRect("Label", root, Part(data, "label"), {900.0f, 300.0f}), Part(data, "label"),
          defaultLabel);
  return root;
}

engine::GameObject* BuildDummyInterstitialAd(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = BuildFullScreenAd("DummyInterstitialAd", data, parent, "Dummy Interstitial");
  auto* view = root->AddComponent<DummyInterstitialAd>();
  // The view's Awake attaches its click handler just to a button that is already set, so this
  // reference has to be in place before Awake runs.
  view->closeButton = CreateButton("CloseButton", root, Part(data, "closeButton"), "Close", kRejectColor);
  return root;
}

engine::GameObject* BuildDummyRewardedAd(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = BuildFullScreenAd("DummyRewardedAd", data, parent, "Dummy Rewarded");
  auto* view = root->AddComponent<DummyRewardedAd>();
  // Close and claim must not be exchanged: the first reports false to the ad's callback and the
  // second true. As in the interstitial, both have to be set before Awake.
  view->closeButton = CreateButton("CloseButton", root, Part(data, "closeButton"), "Close", kRejectColor);
  view->claimButton = CreateButton("ClaimButton", root, Part(data, "claimButton"), "Claim", kAcceptColor);
  return root;
}

}  // namespace

// The five names have their builders only once this has run, so call it before creating any of
// these panels or ads. A new template needs a builder with the same two parameters and a line
// here.
void RegisterMarketingSDKTemplates() {
  engine::Templates::RegisterBuilder(InfoDialogPanelTemplate, BuildInfoDialogPanel);
  engine::Templates::RegisterBuilder(PrivacyPolicyPanelTemplate, BuildPrivacyPolicyPanel);
  engine::Templates::RegisterBuilder(DummyBannerAdTemplate, BuildDummyBannerAd);
  engine::Templates::RegisterBuilder(DummyInterstitialAdTemplate, BuildDummyInterstitialAd);
  engine::Templates::RegisterBuilder(DummyRewardedAdTemplate, BuildDummyRewardedAd);
}

}  // namespace Orvane::MarketingSDK::Core::UI
