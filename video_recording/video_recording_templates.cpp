/*
 * Turns JSON data into ready object trees for the recorder's three overlays and its post-process
 * volume. Each builder creates a root under the given parent, adds children through the small
 * layout helpers, stores pointers to the parts in the fields of the widget component, and returns
 * the root. Every value read has a built-in default, so null or partial data still gives a
 * complete layout. The builders share no state, and they run through the engine's template
 * registry, which must first be filled by the function at the end.
 */
#include "video_recording/video_recording_templates.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/scene/post_process_volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "video_recording/end_card/backdrop_shader.h"
#include "video_recording/end_card/standard_end_card_widget.h"
#include "video_recording/pointer/hand_sprites.h"
#include "video_recording/pointer/pointer_visual_controller.h"
#include "video_recording/post_processing/sobel_outline.h"
#include "video_recording/tag_line/tag_line_widget.h"

namespace Orvane::Creative::VideoRecording {
namespace {

using engine::JsonReader;
using nlohmann::json;

// A part's data (null when absent; another type than an object is an error, read as absent).
const json& Part(const json& data, const char* name) { return JsonReader(data).Field(name).Object().Json(); }

// The by-value parameter doubles as the output: the reader overwrites it only with an accepted
// value, so an absent, mistyped or out-of-range field returns the caller's default.
float Number(const json& data, const char* name, float fallback, float min, float max) {
  JsonReader(data).Read(name, fallback, engine::FloatRange{min, max});
  return fallback;
}

int Integer(const json& data, const char* name, int fallback, int min, int max) {
  JsonReader(data).Read(name, fallback, engine::IntRange{min, max});
  return fallback;
}

engine::Color ColorOf(const json& data, const char* name, engine::Color fallback) {
  JsonReader(data).Read(name, fallback);
  return fallback;
}

// Serves sizes and positions alike, so both are held to the same kCanvasLength range.
engine::Vector2 Size(const json& data, const char* name, engine::Vector2 fallback) {
  JsonReader(data).Read(name, fallback, engine::JsonRange::kCanvasLength);
  return fallback;
}

engine::GameObject* Canvas(const char* name, engine::GameObject* parent, const json& data, int order) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>()->SetSortingOrder(Integer(data, "sortingOrder", order, -32768, 32767));
  return go;
}

// Both anchors are set to one point, so the size delta is the full size of the rect and the
// position is an offset from that point of the parent.
engine::RectTransform* Rect(engine::GameObject* go, engine::Vector2 anchor, engine::Vector2 size,
                            engine::Vector2 position = {0.0f, 0.0f}) {
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// The counterpart of Rect: anchors at opposite corners and a zero size delta make the child follow
// its parent's size exactly.
engine::GameObject* Fill(const char* name, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  return go;
}

// Font size and colour come from the data, but the text does not: it is the caller's placeholder.
// Raycasts are off so that the label does not take touches meant for what lies beneath it.
engine::Text* Label(engine::GameObject& go, const json& data, const char* text, int size,
                    engine::Color color) {
  auto* label = go.AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(Integer(data, "fontSize", size, 1, 512));
  label->SetColor(ColorOf(data, "textColor", color));
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

engine::GameObject* BuildPointerOverlay(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = Canvas("PointerVisualController", parent, data, 32000);
  auto* controller = root->AddComponent<PointerVisualController>();
  // The slot order must follow the numeric values of PointerStyle, because the loop below uses one
  // index for both the slot and the style. A further style needs a new slot and a higher loop
  // bound.
  engine::Ref<PointerVisualWidget>* slots[] = {&controller->handCartoonWhiteWidget,
                                               &controller->handCartoonSkinWidget,
                                               &controller->handRealisticWomanWidget};
  for (int style = 0; style < 3; ++style) {
    const std::string name(ToString(static_cast<PointerStyle>(style)));
    engine::GameObject* widgetObject = Fill(name.c_str(), root);
    auto* widget = widgetObject->AddComponent<PointerVisualWidget>();
    engine::GameObject* hand = engine::GameObject::Create("Pointer", widgetObject);
    auto sprite = HandSprite(static_cast<PointerStyle>(style));
    // The rect takes the sprite's own size, one UI unit per sprite pixel. The same width and
    // height then turn the pivot from pixels into the 0 to 1 fraction that SetPivot takes.
    auto* rect = Rect(hand, {0.5f, 0.5f}, {sprite->rect().width, sprite->rect().height});
    // The sprite's pivot is the fingertip: that point sits on the touch.
    rect->SetPivot({sprite->pivot().x / sprite->rect().width, sprite->pivot().y / sprite->rect().height});
    auto* image = hand->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    // The hand lies over the very spot being touched, so it must not catch the touch itself.
    image->SetRaycastTarget(false);
    widget->pointerImage = image;
    *slots[style] = widget;
  }
  return root;
}

engine::GameObject* BuildTagLine(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = Canvas("TagLineWidget", parent, data, 31000);
  const json& band = Part(data, "band");
  engine::GameObject* bandObject = engine::GameObject::Create("Band", root);
  auto* rect = bandObject->AddComponent<engine::RectTransform>();
  // A fraction of the canvas height. On the 1920 unit reference screen 0.86 puts the band's anchor
  // line about 1651 units above the bottom.
  const float y = Number(band, "anchorY", 0.86f, 0.0f, 1.0f);
  rect->SetAnchorMin({0.0f, y});
  rect->SetAnchorMax({1.0f, y});
  // The anchors span the full width, so a zero width delta means as wide as the canvas. Vertically
  // they coincide, so the height is taken literally.
  rect->SetSizeDelta({0.0f, Number(band, "height", 220.0f, 1.0f, 1920.0f)});
  auto* image = bandObject->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  auto* widget = root->AddComponent<TagLineWidget>();
  widget->backgroundImage = image;
  // The placeholder text and grey equal the defaults of tagLineText and tagLineTextColor in
  // VideoRecordingSettings; keep the two in step.
  widget->tagLineText = Label(*Fill("Text", bandObject), Part(data, "text"), "Tag Line Text", 84,
                              engine::Color(0.25f, 0.25f, 0.25f, 1.0f));
  return root;
}

// Children are created from back to front: backdrop, icon, button. Changing the order of creation
// changes what covers what.
engine::GameObject* BuildStandardEndCard(const json& data, engine::GameObject* parent) {
  engine::GameObject* root = Canvas("StandardEndCardWidget", parent, data, 31500);
  root->AddComponent<engine::CanvasGroup>();
  auto* card = root->AddComponent<StandardEndCardWidget>();

  auto* background = Fill("Background", root)->AddComponent<engine::Image>();
  // Each card gets a material of its own, so values set on one backdrop do not reach another card.
  background->SetMaterial(std::make_shared<engine::Material>(kBackdropShader));
  card->backgroundImage = background;

  const json& icon = Part(data, "icon");
  engine::GameObject* iconObject = engine::GameObject::Create("GameIcon", root);
  // One number serves as width and height, which keeps the icon square. With centred pivots the
  // default icon spans -160 to 280 around the screen centre and the button -520 to -320, leaving
  // 160 units between them.
  const float iconSize = Number(icon, "size", 440.0f, 1.0f, 1920.0f);
  Rect(iconObject, {0.5f, 0.5f}, {iconSize, iconSize}, Size(icon, "position", {0.0f, 60.0f}));
  auto* iconImage = iconObject->AddComponent<engine::RawImage>();
  iconImage->SetRaycastTarget(false);
  card->gameIconImage = iconImage;

  const json& button = Part(data, "playButton");
  engine::GameObject* buttonObject = engine::GameObject::Create("PlayNowButton", root);
  Rect(buttonObject, {0.5f, 0.5f}, Size(button, "size", {720.0f, 200.0f}),
       Size(button, "position", {0.0f, -420.0f}));
  card->playNowButtonImage = buttonObject->AddComponent<engine::Image>();
  // The label reads "fontSize" and "textColor" from the same "playButton" object that holds the
  // button's size and position.
  card->playNowButtonText =
      Label(*Fill("Label", buttonObject), button, "PLAY NOW!", 96, engine::Colors::white);
  return root;
}

// A new profile is made on every build, so two volumes built from this template do not share
// effect settings.
engine::GameObject* BuildPostProcessVolume(const json& data, engine::GameObject* parent) {
  engine::GameObject* go = engine::GameObject::Create("PostProcessVolume", parent);
  auto* volume = go->AddComponent<engine::PostProcessVolume>();
  volume->priority = Number(data, "priority", 0.0f, -1000.0f, 1000.0f);
  auto profile = std::make_shared<engine::PostProcessProfile>();
  // Every effect the recorder writes is in the profile, switched off until it does.
  profile->AddSettings<SobelOutline>();
  profile->AddSettings<engine::ColorGrading>();
  profile->AddSettings<engine::AmbientOcclusion>();
  profile->AddSettings<engine::DepthOfField>();
  profile->AddSettings<engine::MotionBlur>();
  profile->AddSettings<engine::Vignette>();
  // The local pointer is empty after the move, so further effects have to be added above this
  // line.
  volume->sharedProfile = std::move(profile);
  return go;
}

}  // namespace

// Only registers; the objects are made when a builder is called. The names are the keys by which
// templates are found, so renaming one here also means changing whatever refers to it.
void RegisterVideoRecordingTemplates() {
  engine::Templates::RegisterBuilder("VideoRecording.PointerOverlay", BuildPointerOverlay);
  engine::Templates::RegisterBuilder("VideoRecording.TagLine", BuildTagLine);
  engine::Templates::RegisterBuilder("VideoRecording.StandardEndCard", BuildStandardEndCard);
  engine::Templates::RegisterBuilder("VideoRecording.PostProcessVolume", BuildPostProcessVolume);
  RegisterBackdropShader();  // the end card's backdrop draws with it
}

}  // namespace Orvane::Creative::VideoRecording
