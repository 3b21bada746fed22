/*
 * Builds the race's HUD and the success panel's portrait grid in code, from JSON data that
 * supplies texts, sprite names and counts. Each has one fill function that adds the panel
 * component and its children to a given root and stores the parts in the component's fields. That
 * function is reached in two ways: a template builder creates a fresh root for it, and a UI node
 * component loads the template's data and fills an object that already exists.
 * RegisterRedLightHud() hooks up both ways, so it has to run before either name is looked up.
 */
#include "minigames/redlight/red_light_hud_templates.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_document.h"
#include "engine/data/json_reader.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/scene/ui_node_builder.h"
#include "game/ui/generated_sprites.h"
#include "minigames/redlight/dead_list.h"
#include "minigames/redlight/red_light_finish_panel.h"
#include "minigames/redlight/red_light_panel.h"

namespace MiniGames::RedLight::Scripts {
namespace {

using engine::GameObject;
using nlohmann::json;

// The kill feed's pool and the elimination grid hold at most every runner of a race.
constexpr int32_t kMaxPool = 256;
constexpr int32_t kMaxGridSide = 64;
// A tighter limit than the side length alone: 64 by 64 would be 4096 portraits.
constexpr int32_t kMaxGridCells = 256;
constexpr size_t kMaxSprites = 256;

// The fallback doubles as the buffer Read() writes into, so whatever it holds afterwards is the
// result.
std::string Text(const json& j, const char* name, std::string fallback = {}) {
  engine::JsonReader(j).Read(name, fallback);
  return fallback;
}

// A named sprite: portraits share the drawn portrait, light pictures the lamp, anything else is
// a rounded bar.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  // rfind() with position 0 can match only at the start, so this is a prefix test: "LightGreen"
  // gets the lamp, while "StrikeOut" falls through to the rounded bar.
  const char* art = name.rfind("Portrait", 0) == 0 ? "portrait"
                    : name.rfind("Light", 0) == 0  ? "shape:lamp"
                                                   : "shape:rounded";
  const auto picture = UI::GeneratedSprite(art);
  // A new sprite over the same texture, rectangle and border carries the name, so the generated
  // picture is not renamed for its other users.
  auto sprite =
      engine::Sprite::Create(picture->texture(), picture->rect(), {0.5f, 0.5f}, 100.0f, picture->border());
  sprite->SetName(name);
  return sprite;
}

// Creates the root, named by the data or else by defaultName, and lets fill complete it. If fill
// throws, the half-built root is destroyed before the exception goes on, so a caller gets either a
// whole object or none.
GameObject* Build(const json& data, GameObject* parent, const std::string& defaultName,
                  const std::function<void(GameObject&)>& fill) {
  GameObject* root = engine::World::Current()->CreateObject(Text(data, "name", defaultName), parent);
  try {
    fill(*root);
  } catch (...) {
    engine::DestroyImmediate(root);
    throw;
  }
  return root;
}

// An object with a rectangle anchored at a point of its parent, its pivot there too unless given.
GameObject* UiChild(const std::string& name, GameObject* parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size,
                    std::optional<engine::Vector2> pivot = std::nullopt) {
  GameObject* object = engine::World::Current()->CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // With both anchors on one point the rectangle does not stretch with its parent, and the size
  // delta is its plain size.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetPivot(pivot.value_or(anchor));
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

// The centred form: anchor and pivot are the parent's middle, so position is the offset between
// the two centres.
GameObject* UiChild(const std::string& name, GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size) {
  return UiChild(name, parent, {0.5f, 0.5f}, position, size);
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
  GameObject* object = engine::World::Current()->CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Anchors on opposite corners with a zero size delta make the rectangle cover its parent and
  // follow the parent's size.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  return object;
}

engine::Text* AddText(GameObject* object, int size) {
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  return text;
}

// Bold, with a dark outline, so it reads over the sky, the sand and the runners alike.
engine::Text* AddCaption(GameObject* object, int size, engine::Color color, engine::TextAnchor alignment) {
  engine::Text* text = AddText(object, size);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetColor(color);
  text->SetAlignment(alignment);
  auto* outline = object->AddComponent<engine::Outline>();
  outline->SetEffectColor({0.08f, 0.06f, 0.1f, 0.9f});
  // The outline grows with the font so that it looks equally heavy at each size: 4 for size 64, 3
  // for size 48.
  outline->SetEffectDistance(static_cast<float>(size) / 16.0f);
  return text;
}

engine::Image* AddImage(GameObject* object, const std::shared_ptr<engine::Sprite>& sprite,
                        engine::Color color) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  // Slicing keeps a bordered sprite's corners in shape when the rectangle is stretched, as with
  // the wide hint box.
  if (sprite && sprite->hasBorder()) image->SetType(engine::Image::Type::Sliced);
  image->SetColor(color);
  image->SetRaycastTarget(false);  // the HUD never takes the racing finger
  return image;
}

engine::Image* AddImage(GameObject* object, const std::string& sprite, engine::Color color) {
  return AddImage(object, SpriteOf(sprite), color);
}

constexpr engine::Color kAmber{1.0f, 0.69f, 0.0f, 1.0f};
constexpr engine::Vector2 kTopLeft{0.0f, 1.0f}, kTopRight{1.0f, 1.0f}, kBottom{0.5f, 0.0f},
    kMiddle{0.5f, 0.5f};

void FillHud(GameObject& root, const json& data) {
  // A slot object may come with its rectangle already; one is added only where it is lacking.
  if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
  auto* panel = root.AddComponent<UI::Panels::RedLightPanel>();
  // Under everything: the tint of a light change, clear in the middle where the runners are.
  panel->lightTint =
      AddImage(Stretched("LightTint", &root), UI::GeneratedSprite("shape:vignette"), engine::Colors::clear);
  // Stays off until RedLightPanel::ChangeLight() sees a real change of light.
  panel->lightTint->SetEnabled(false);
  panel->warningBorder =
      AddImage(Stretched("WarningBorder", &root), UI::GeneratedSprite("shape:frame"), kAmber);
  panel->warningBorder->SetEnabled(false);

  // The light indicator at the top left, the caption under it and the countdown at the top
  // right: the middle of the top stays clear for the doll's head.
  const auto lamp = [&](const char* name) {
    // The pivot is the middle although the anchor is a corner, so the position gives the lamp's
    // centre. At 150 below the top and 170 high it ends 235 down, just above the caption, which
    // begins at 250.
    return UiChild(name, &root, kTopLeft, {140.0f, -150.0f}, {170.0f, 170.0f}, kMiddle);
  };
  panel->greenLight = AddImage(lamp("GreenLight"), "LightGreen", {0.2f, 0.85f, 0.3f, 1.0f});
  panel->redLight = AddImage(lamp("RedLight"), "LightRed", {0.9f, 0.1f, 0.1f, 1.0f});
  // Both lamps sit on the same spot, so one at a time may be enabled; red is also the controller's
  // default first light.
  panel->greenLight->SetEnabled(false);
  panel->infoText = AddCaption(UiChild("InfoText", &root, kTopLeft, {40.0f, -250.0f}, {330.0f, 150.0f}), 64,
                               engine::Colors::white, engine::TextAnchor::UpperLeft);
  panel->timeText = AddCaption(UiChild("TimeText", &root, kTopRight, {-40.0f, -60.0f}, {360.0f, 140.0f}), 84,
                               engine::Colors::white, engine::TextAnchor::UpperRight);

  // The warning: an amber badge over the indicator.
  GameObject* badge = UiChild("WarningBadge", &root, kTopLeft, {140.0f, -150.0f}, {220.0f, 220.0f}, kMiddle);
  AddImage(badge, UI::GeneratedSprite("shape:circle"), kAmber);
  GameObject* stop = UiChild("Label", badge, {0.0f, 0.0f}, {220.0f, 90.0f});
  engine::Text* stopText = AddCaption(stop, 56, engine::Colors::white, engine::TextAnchor::MiddleCenter);
  stopText->SetText(Text(data, "warningText", "STOP!"));
  // A longer text from the data runs past the label's 220 units instead of wrapping onto a second
  // line.
  stopText->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  badge->SetActive(false);
  panel->warningBadge = badge;

  // The tutorial's hint, low on the screen under the player's runner.
  GameObject* hint = UiChild("Hint", &root, kBottom, {0.0f, 40.0f}, {960.0f, 200.0f});
  AddImage(hint, UI::GeneratedSprite("shape:rounded"), {0.05f, 0.05f, 0.12f, 0.72f});
  GameObject* hintLabel = UiChild("Label", hint, {0.0f, 0.0f}, {900.0f, 190.0f});
  AddCaption(hintLabel, 54, {1.0f, 0.93f, 0.6f, 1.0f}, engine::TextAnchor::MiddleCenter)
      ->SetText(Text(data, "hint", "Run while she looks away \u2014 stop when she turns!"));
  hint->SetActive(false);
  panel->hint = hint;

  // Anchored to the middle of the right edge with a centred pivot: 110 inwards and 200 wide, it
  // covers the strip from 10 to 210 units off that edge.
  GameObject* feedObject =
      UiChild("DeadList", &root, {1.0f, 0.5f}, {-110.0f, 0.0f}, {200.0f, 900.0f}, kMiddle);
  auto* feed = feedObject->AddComponent<DeadList>();
  const engine::JsonReader r(data);
  // The component's own cooldown is passed in as the starting value, and the range bounds what the
  // data may set.
  r.Read("cooldown", feed->cooldown, engine::FloatRange{0.0, 3600.0});
  std::vector<std::string> sprites;
  r.Read("sprites", sprites, kMaxSprites);
  for (const auto& name : sprites) feed->sprites.push_back(SpriteOf(name));
  // The pooled entries below are created at this same position and size, so the two have to be
  // changed together.
  feed->spawnPoint = UiChild("SpawnPoint", feedObject, {0.0f, -300.0f}, {130.0f, 130.0f});
  int32_t pool = 6;
  r.Read("poolSize", pool, engine::JsonRange::Count(kMaxPool));
  // The whole pool is built up front and left inactive, so the feed has entries ready to reuse
  // during the race. A count of zero leaves the feed without entries.
  for (int32_t i = 0; i < pool; ++i) {
    GameObject* entry = UiChild(fmt::format("Item{}", i), feedObject, {0.0f, -300.0f}, {130.0f, 130.0f});
    auto* group = entry->AddComponent<engine::CanvasGroup>();
    // The entries are decoration, so a touch has to pass through them to the race.
    group->SetBlocksRaycasts(false);
    auto* image = AddImage(entry, "Portrait", engine::Colors::white);
    GameObject* cross = UiChild("Cross", entry, {0.0f, 0.0f}, {130.0f, 130.0f});
    AddCaption(cross, 110, {0.95f, 0.12f, 0.15f, 1.0f}, engine::TextAnchor::MiddleCenter)->SetText("\u2717");
    entry->SetActive(false);
    // An aggregate: the order image, object, group has to match the fields of the feed's item
    // type.
    feed->items.push_back({image, entry, group});
  }
}

GameObject* BuildHud(const json& data, GameObject* parent) {
  return Build(data, parent, "RedLightPanel", [&](GameObject& root) { FillHud(root, data); });
}

void FillFinishPanel(GameObject& root, const json& data) {
  {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    auto* panel = root.AddComponent<UI::Panels::MiniGamePanels::FinishPanels::RedLightFinishPanel>();
    const engine::JsonReader r(data);
    int32_t columns = 5, rows = 3;
    // Columns start at 1 because the layout below divides by them; rows may be 0, which gives an
    // empty grid.
    r.Read("columns", columns, engine::IntRange{1, kMaxGridSide});
    r.Read("rows", rows, engine::JsonRange::Count(kMaxGridSide));
    if (columns * rows > kMaxGridCells) {
      r.Error(fmt::format("columns × rows is {}, more than the {} allowed; the grid is {} × {}",
                          columns * rows, kMaxGridCells, columns, kMaxGridCells / columns));
      // Drops rows and keeps the columns: 64 by 64 becomes 64 by 4. As columns are at most 64, at
      // least 4 rows remain.
      rows = kMaxGridCells / columns;
    }
    std::vector<std::string> sprites;
    r.Read("sprites", sprites, kMaxSprites);
    for (int32_t i = 0; i < columns * rows; ++i) {
      // Centres the grid on the root and fills it row by row from the top left. With 5 columns and
      // 3 rows, portrait 0 lies at (-360, 200), portrait 7 at (0, 0) and portrait 14 at (360,
      // -200).
      const float x = (static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * 180.0f;
      const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(i / columns)) * 200.0f;
      GameObject* portrait = UiChild(fmt::format("Portrait{}", i), &root, {x, y}, {160.0f, 160.0f});
      // Fewer names than cells repeat in order: with 3 names, portrait 4 gets the second. The
      // empty check comes first because the remainder by a size of zero is undefined.
      auto* image =
          AddImage(portrait, sprites.empty() ? "Portrait" : sprites[static_cast<size_t>(i) % sprites.size()],
                   engine::Colors::white);
      // This has to stay the portrait's first child, since RedLightFinishPanel takes child 0 as
      // the overlay to switch on and off.
      GameObject* overlay = UiChild("StrikeOut", portrait, {0.0f, 0.0f}, {170.0f, 24.0f});
      AddImage(overlay, Text(data, "strikeOut", "StrikeOut"), {0.85f, 0.1f, 0.15f, 1.0f});
      overlay->SetActive(false);
      panel->eliminationListItem.emplace_back(image);
    }
  }
}

GameObject* BuildFinishPanel(const json& data, GameObject* parent) {
  return Build(data, parent, "RedLightFinishPanel", [&](GameObject& root) { FillFinishPanel(root, data); });
}

// A UI node component ({"type": "RedLightPanel", "template": "RedLight/Hud"}): the authored HUD
// built into the shell's slot.
UI::UiComponentFactory SlotFactory(const char* fallbackTemplate, void (*fill)(GameObject&, const json&)) {
  // The lambda outlives this call and keeps the name as a bare pointer, so callers have to pass a
  // string literal or something that lives as long.
  return [fallbackTemplate, fill](GameObject& object, const json& node) {
    std::string name = fallbackTemplate;
    engine::JsonReader(node).Read("template", name);
    auto doc = engine::Resources::LoadJson(name);
    // A template that cannot be loaded ends the build with the loader's own message; nothing has
    // been added to the object by then.
    if (!doc) throw std::runtime_error(doc.error());
    // Has to live until fill returns, so that the readers created in there work within the
    // template file's scope.
    const engine::JsonReader::FileScope file(doc.value()->file.string());
    fill(object, doc.value()->data);
  };
}

}  // namespace

engine::Ref<engine::Text> AddRunnerNumber(GameObject& object, engine::Color color) {
  // The caption is put on the given object itself, not on a child, and the returned reference does
  // not own it.
  engine::Text* number = AddCaption(&object, 48, color, engine::TextAnchor::MiddleCenter);
  // However wide the digits of the bold face come out, all of them show.
  number->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  number->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  return number;
}

void RegisterRedLightHud() {
  engine::Templates::RegisterBuilder("RedLight.Hud", BuildHud);
  engine::Templates::RegisterBuilder("RedLight.FinishPanel", BuildFinishPanel);
  // These names are the types used in UI nodes, while the two above are template builder names;
  // both pairs end in the same fill functions.
  UI::UiNodeBuilder::RegisterComponent("RedLightPanel", SlotFactory("RedLight/Hud", FillHud));
  UI::UiNodeBuilder::RegisterComponent("RedLightFinishPanel",
                                       SlotFactory("RedLight/FinishPanel", FillFinishPanel));
}

}  // namespace MiniGames::RedLight::Scripts
