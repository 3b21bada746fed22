/*
 * Turns a JSON description into a currency HUD: a root with a background, an icon, an amount text
 * and a container for flying coins. The parts are built first, then handed to a CurrencyHudWidget
 * on the root together with its tuning numbers, which are read against allowed ranges.
 * RegisterCurrencyTemplates ties the builder to its template name, so it has to run before a
 * template of that name is built.
 */
#include "widgets/currency/currency_templates.h"

#include "engine/core/game_object.h"
#include "engine/data/json_reader.h"
#include "engine/data/templates.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "widgets/currency/currency_hud_widget.h"
#include "widgets/templates/widget_template_reader.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {
namespace {

using engine::GameObject;
using engine::JsonReader;
using engine::JsonRange::kSeconds;
using nlohmann::json;

constexpr int32_t kMaxCoins = 200;  // coins per reward: each is an object of its own
constexpr engine::FloatRange kSpeed{0.0, 100000.0};
constexpr engine::FloatRange kFactor{0.0, 100.0};

GameObject* BuildCurrencyHud(const json& data, GameObject* parent) {
  const JsonReader r(data);
  GameObject* root = ReadWidgetRoot(r, "CurrencyHud", parent);
  ReadImagePart(r, "background", *root);
  Require(r, "icon");
  engine::Image* icon = ReadImagePart(r, "icon", *root);
  engine::Text* amount = ReadTextPart(r, "amount", *root);
  // The coins fly in their own container on the icon, drawn over everything else of the HUD.
  GameObject* container = CreateUiObject("Particles", root, {0, 0}, {10, 10});
  // The icon can be null; the container then keeps the placement it was created with. An anchored
  // position counts from the anchors, so the two are copied together, once, at build time.
  if (icon) {
    auto* rect = container->GetComponent<engine::RectTransform>();
    const engine::RectTransform& iconRect = icon->rectTransform();
    rect->SetAnchorMin(iconRect.anchorMin());
    rect->SetAnchorMax(iconRect.anchorMax());
    rect->SetAnchoredPosition(iconRect.anchoredPosition());
  }
  auto* group = container->AddComponent<engine::CanvasGroup>();
  // The container lies over the rest of the HUD, so it must let pointer hits through to what is
  // below.
  group->SetBlocksRaycasts(false);
  auto* hud = root->AddComponent<CurrencyHudWidget>();
  hud->currencyIconImage = icon;
  hud->currencyAmountText = amount;
  hud->particleContainer = group;
  r.Read("groupParticleCount", hud->groupParticleCount, engine::JsonRange::Count(kMaxCoins));
  r.Read("particleScale", hud->particleScale, kFactor);
  r.Read("particleBurstStartSpeed", hud->particleBurstStartSpeed, kSpeed);
  r.Read("particleBurstBrakeLerp", hud->particleBurstBrakeLerp, kFactor);
  r.Read("particleBurstDuration", hud->particleBurstDuration, kSeconds);
  r.Read("particleMoveAcceleration", hud->particleMoveAcceleration, kSpeed);
  r.Read("maxParticleSpeed", hud->maxParticleSpeed, kSpeed);
  r.Read("iconPopSpeed", hud->iconPopSpeed, kFactor);
  r.Read("iconPopScale", hud->iconPopScale, kFactor);
  r.Read("textIncreaseDuration", hud->textIncreaseDuration, kSeconds);
  int32_t start = 0;
  // Runs after the icon and text are assigned, so the widget has its parts when the amount
  // arrives. The upper limit fits in int32_t, whose maximum is 2147483647.
  if (r.Read("currencyAmount", start, engine::IntRange{0, 2000000000})) hud->SetCurrencyAmount(start);
  r.WarnUnknownKeys();
  return root;
}

}  // namespace

void RegisterCurrencyTemplates() {
  engine::Templates::RegisterBuilder("Widgets.CurrencyHud", BuildCurrencyHud);
}

}  // namespace Orvane::UI::Widgets
