#include "minigames/redlight/red_light_hud_templates.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/json_reader.h"
#include "engine/data/resources.h"
#include "engine/data/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/scene/ui_node_builder.h"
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
constexpr int32_t kMaxGridCells = 256;
constexpr size_t kMaxSprites = 256;

std::string Text(const json& j, const char* name, std::string fallback = {}) {
  engine::JsonReader(j).Read(name, fallback);
  return fallback;
}

// A runner's portrait, drawn once: a head over tracksuit-green shoulders on a pale ground.
const std::shared_ptr<engine::Texture>& PortraitTexture() {
  static const std::shared_ptr<engine::Texture> texture = [] {
    auto t = std::make_shared<engine::Texture>("Portrait", 64, 64);
    t->Generate([](int x, int y) {
      const float dx = static_cast<float>(x) - 31.5f;
      const float head = dx * dx + (static_cast<float>(y) - 38.0f) * (static_cast<float>(y) - 38.0f);
      const float body = dx * dx / 1.6f + (static_cast<float>(y) + 6.0f) * (static_cast<float>(y) + 6.0f);
      if (head < 13.0f * 13.0f)
        return y > 44 && head > 9.0f * 9.0f ? engine::Color32{60, 40, 30} : engine::Color32{241, 194, 125};
      if (body < 30.0f * 30.0f) return engine::Color32{31, 138, 91};
      return engine::Color32{243, 226, 210};
    });
    return t;
  }();
  return texture;
}

// A named sprite: portraits get the drawn portrait, indicator pictures are flat and drawn by colour.
std::shared_ptr<engine::Sprite> SpriteOf(const std::string& name) {
  const bool portrait = name.rfind("Portrait", 0) == 0;
  auto sprite = portrait ? engine::Sprite::Create(PortraitTexture(), {0.0f, 0.0f, 64.0f, 64.0f})
                         : engine::Sprite::Create(engine::Texture::white(), {0.0f, 0.0f, 4.0f, 4.0f});
  sprite->SetName(name);
  return sprite;
}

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

GameObject* UiChild(const std::string& name, GameObject* parent, engine::Vector2 position,
                    engine::Vector2 size) {
  GameObject* object = engine::World::Current()->CreateObject(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return object;
}

engine::Text* AddText(GameObject* object, int size) {
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(size);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  return text;
}

engine::Image* AddImage(GameObject* object, const std::string& sprite, engine::Color color) {
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite(SpriteOf(sprite));
  image->SetColor(color);
  return image;
}

void FillHud(GameObject& root, const json& data) {
  {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    auto* panel = root.AddComponent<UI::Panels::RedLightPanel>();
    panel->timeText = AddText(UiChild("TimeText", &root, {0.0f, 820.0f}, {500.0f, 120.0f}), 96);
    panel->infoText = AddText(UiChild("InfoText", &root, {0.0f, 700.0f}, {700.0f, 100.0f}), 72);
    panel->greenLight = AddImage(UiChild("GreenLight", &root, {-400.0f, 820.0f}, {140.0f, 140.0f}),
                                 "LightGreen", {0.2f, 0.85f, 0.3f, 1.0f});
    panel->redLight = AddImage(UiChild("RedLight", &root, {-400.0f, 820.0f}, {140.0f, 140.0f}), "LightRed",
                               {0.9f, 0.1f, 0.1f, 1.0f});
    panel->greenLight->SetEnabled(false);
    GameObject* feedObject = UiChild("DeadList", &root, {380.0f, 300.0f}, {240.0f, 900.0f});
    auto* feed = feedObject->AddComponent<DeadList>();
    const engine::JsonReader r(data);
    r.Read("cooldown", feed->cooldown, engine::FloatRange{0.0, 3600.0});
    std::vector<std::string> sprites;
    r.Read("sprites", sprites, kMaxSprites);
    for (const auto& name : sprites) feed->sprites.push_back(SpriteOf(name));
    feed->spawnPoint = UiChild("SpawnPoint", feedObject, {0.0f, -400.0f}, {160.0f, 160.0f});
    int32_t pool = 6;
    r.Read("poolSize", pool, engine::JsonRange::Count(kMaxPool));
    for (int32_t i = 0; i < pool; ++i) {
      GameObject* entry = UiChild(fmt::format("Item{}", i), feedObject, {0.0f, -400.0f}, {160.0f, 160.0f});
      auto* image = AddImage(entry, "Portrait", engine::Colors::white);
      entry->SetActive(false);
      feed->items.push_back({image, entry});
    }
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
    r.Read("columns", columns, engine::IntRange{1, kMaxGridSide});
    r.Read("rows", rows, engine::JsonRange::Count(kMaxGridSide));
    if (columns * rows > kMaxGridCells) {
      r.Error(fmt::format("columns × rows is {}, more than the {} allowed; the grid is {} × {}",
                          columns * rows, kMaxGridCells, columns, kMaxGridCells / columns));
      rows = kMaxGridCells / columns;
    }
    std::vector<std::string> sprites;
    r.Read("sprites", sprites, kMaxSprites);
    for (int32_t i = 0; i < columns * rows; ++i) {
      const float x = (static_cast<float>(i % columns) - static_cast<float>(columns - 1) * 0.5f) * 180.0f;
      const float y = -static_cast<float>(i / columns) * 200.0f;
      GameObject* portrait = UiChild(fmt::format("Portrait{}", i), &root, {x, y}, {160.0f, 160.0f});
      auto* image =
          AddImage(portrait, sprites.empty() ? "Portrait" : sprites[static_cast<size_t>(i) % sprites.size()],
                   engine::Colors::white);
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
  return [fallbackTemplate, fill](GameObject& object, const json& node) {
    std::string name = fallbackTemplate;
    engine::JsonReader(node).Read("template", name);
    auto doc = engine::Resources::LoadJson(name);
    if (!doc) throw std::runtime_error(doc.error());
    const engine::JsonReader::FileScope file(doc.value()->file.string());
    fill(object, doc.value()->data);
  };
}

}  // namespace

engine::Ref<engine::Text> AddRunnerNumber(GameObject& object, engine::Color color) {
  auto* number = AddText(&object, 48);
  number->SetColor(color);
  return number;
}

void RegisterRedLightHud() {
  engine::Templates::RegisterBuilder("RedLight.Hud", BuildHud);
  engine::Templates::RegisterBuilder("RedLight.FinishPanel", BuildFinishPanel);
  UI::UiNodeBuilder::RegisterComponent("RedLightPanel", SlotFactory("RedLight/Hud", FillHud));
  UI::UiNodeBuilder::RegisterComponent("RedLightFinishPanel",
                                       SlotFactory("RedLight/FinishPanel", FillFinishPanel));
}

}  // namespace MiniGames::RedLight::Scripts
