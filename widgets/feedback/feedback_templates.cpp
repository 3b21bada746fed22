/*
 * Turns JSON template data into ready widget objects. Each builder makes a root with
 * ReadWidgetRoot, adds the components, lets the JSON override their default field values and
 * returns the root. RegisterFeedbackTemplates ties the builders to their template names, so it has
 * to run before one of those names is built. WarnUnknownKeys comes last in each builder, after all
 * fields have been asked for.
 */
#include "widgets/feedback/feedback_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/scene/material.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/scene_templates.h"
#include "engine/services/layers.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/feedback/accuracy_mechanic_widget.h"
#include "widgets/feedback/animated_text_widget.h"
#include "widgets/feedback/emoji_feedback_widget.h"
#include "widgets/feedback/image_sequence_widget.h"
#include "widgets/feedback/japanese_sun_pop.h"
#include "widgets/templates/widget_template_reader.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kSeconds;
using engine::JsonRange::kUnit;
using nlohmann::json;

// The limit handed to Elements for one list; sprite lists and emoji lists share it, as both are
// read by ReadSprites.
constexpr size_t kMaxPictures = 32;
constexpr engine::FloatRange kTurnSpeed{-36000.0, 36000.0};  // degrees per second
// Negative values play the flip-book backwards and 0 holds the current sprite: at 10 frames per
// second, a scale of -2 steps back through 20 sprites a second.
constexpr engine::FloatRange kTimeScale{-100.0, 100.0};

// A list of WidgetSprites names as sprites (an unknown name is an error and is skipped).
std::vector<std::shared_ptr<engine::Sprite>> ReadSprites(const JsonReader& field) {
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (const JsonReader& entry : field.Elements(kMaxPictures)) {
    std::shared_ptr<engine::Sprite> sprite;
    if (ReadSprite(entry, sprite)) sprites.push_back(std::move(sprite));
  }
  return sprites;
}

// Built on ReadSprites, so it has the same limit and skips unknown names too. Only the texture of
// each sprite is kept; the part of the texture that the sprite covers is not passed on.
std::vector<std::shared_ptr<engine::Texture>> ReadTextures(const JsonReader& field) {
  std::vector<std::shared_ptr<engine::Texture>> textures;
  for (const auto& sprite : ReadSprites(field)) textures.push_back(sprite->texture());
  return textures;
}

// The names ReadEnum accepts for awakeFeedback; a new Feedback value needs a row here before
// template data can select it.
constexpr std::pair<const char*, EmojiFeedbackWidget::Feedback> kFeedbacks[] = {
    {"Positive", EmojiFeedbackWidget::Feedback::Positive},
    {"Negative", EmojiFeedbackWidget::Feedback::Negative}};

GameObject* BuildEmojiFeedback(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "EmojiFeedback", parent);
  root->SetLayer(engine::Layers::kUI);  // a canvas emitter: the 3D view does not draw it
  auto* particles = root->AddComponent<engine::ParticleSystem>();
  // Bursts are started by EmojiFeedbackWidget::Play, not by the particle system waking up.
  particles->playOnAwake = false;
  // The block is optional: when it is missing, the particle system keeps its default settings.
  if (const JsonReader settings = r.Field("particles").Object(); !settings.IsMissing())
    engine::ReadParticleSettings(settings, *particles);
  // EmojiFeedbackWidget takes the material from the particle system in Awake, so one must exist
  // before that component is added. Without it, Play would emit but have nowhere to put the
  // picture.
  if (!particles->material) particles->material = std::make_shared<engine::Material>("Particles/Unlit");
  auto* emoji = root->AddComponent<EmojiFeedbackWidget>();
  emoji->positiveEmojis = ReadTextures(r.Field("positiveEmojis"));
  emoji->negativeEmojis = ReadTextures(r.Field("negativeEmojis"));
  r.Read("playOnEnable", emoji->playOnEnable);
  r.ReadEnum("awakeFeedback", emoji->awakeFeedback, kFeedbacks);
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildSunPop(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "JapaneseSunPop", parent);
  auto* group = root->AddComponent<engine::CanvasGroup>();
  auto* sun = root->AddComponent<JapaneseSunPop>();
  // The group sits on the root, so its alpha hides the rays and the centre together.
  sun->parentCanvasGroup = group;
  // The order of the list matters: JapaneseSunPop turns even and odd indices in opposite
  // directions.
  for (const JsonReader& layer : r.Field("rays").Elements(8)) {
    engine::Image* image = AddImage(*CreateUiObject("Rays", root), nullptr, engine::Colors::white);
    // Stretch comes first so that the layer starts with the whole area of the root; ReadRect then
    // applies the layer's own values on top.
    Stretch(image->rectTransform());
    ReadRect(layer, image->rectTransform());
    ReadImage(layer, *image);
    sun->sunImages.push_back(image);
  }
  // Created after the ray layers, so the centre is a later sibling and is drawn over them.
  ReadImagePart(r, "centre", *root);
  r.Read("playPopOnEnable", sun->playPopOnEnable);
  r.Read("popDuration", sun->popDuration, kSeconds);
  // A negative speed is accepted and swaps the turning directions of the even and odd layers.
  r.Read("turnSpeed", sun->turnSpeed, kTurnSpeed);
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildImageSequence(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "ImageSequence", parent);
  ReadImage(r.Field("image").Object(), *root->AddComponent<engine::Image>());
  auto* flipBook = root->AddComponent<ImageSequenceWidget>();
  flipBook->spriteSet = ReadSprites(r.Field("spriteSet"));
  r.Read("playOnEnable", flipBook->playOnEnable);
  // A rate of 0 is accepted and freezes the flip-book, because ImageSequenceWidget::LateUpdate
  // returns early unless the rate is above 0.
  r.Read("framesPerSecond", flipBook->framesPerSecond, engine::IntRange{0, 240});
  r.Read("sequenceTimeScale", flipBook->sequenceTimeScale, kTimeScale);
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildAnimatedText(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "AnimatedText", parent);
  // The text is read before the widget is added, because the widget reveals the text its object
  // has at creation. Size 48 and white are the values used where the JSON gives none.
  ReadText(r.Field("text").Object(), *AddText(*root, "", 48, engine::Colors::white));
  auto* widget = root->AddComponent<AnimatedTextWidget>();
  r.Read("timePerCharacter", widget->timePerCharacter, kSeconds);
  r.Read("startDelay", widget->startDelay, kSeconds);
  r.Read("endDelay", widget->endDelay, kSeconds);
  r.Read("loop", widget->loop);
  r.Read("startOnEnable", widget->startOnEnable);
  r.WarnUnknownKeys();
  return root;
}

GameObject* BuildAccuracyBar(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "AccuracyMechanic", parent);
  // The bar over the whole widget, drawn by its own copy of the band material.
  GameObject* barObject = CreateUiObject("Bar", root);
  Stretch(*barObject->GetComponent<engine::RectTransform>());
  auto* bar = barObject->AddComponent<GradientColorImage>();
  bar->SetRaycastTarget(false);
  ReadImage(r.Field("bar").Object(), *bar);
  bar->SetMaterial(std::make_shared<engine::Material>(GradientColorImage::kShader));
  // Made after the bar object, so the pin is drawn over the bar.
  engine::Image* pin = ReadImagePart(r, "pin", *root);
  auto* widget = root->AddComponent<AccuracyMechanicWidget>();
  widget->gradientColorImage = bar;
  widget->pinImage = pin;
  r.Read("falseAreaColor", widget->falseAreaColor, kUnit);
  r.Read("correctAreaColor", widget->correctAreaColor, kUnit);
  r.Read("correctAreaPosition", widget->correctAreaPosition, kUnit);
  r.Read("correctAreaWidth", widget->correctAreaWidth, kUnit);
  r.Read("correctAreaSolidifyFactor", widget->correctAreaSolidifyFactor, kUnit);
  r.Read("pinLoopDuration", widget->pinLoopDuration, kSeconds);
  r.Read("autoRandomPosition", widget->autoRandomPosition);
  r.WarnUnknownKeys();
  return root;
}

}  // namespace

// Template data picks a builder by these strings, so renaming one breaks the templates that use
// it.
void RegisterFeedbackTemplates() {
  engine::Templates::RegisterBuilder("Widgets.EmojiFeedback", BuildEmojiFeedback);
  engine::Templates::RegisterBuilder("Widgets.JapaneseSunPop", BuildSunPop);
  engine::Templates::RegisterBuilder("Widgets.ImageSequence", BuildImageSequence);
  engine::Templates::RegisterBuilder("Widgets.AnimatedText", BuildAnimatedText);
  engine::Templates::RegisterBuilder("Widgets.AccuracyMechanic", BuildAccuracyBar);
}

}  // namespace Orvane::UI::Widgets
