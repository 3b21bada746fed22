// The gallery's currency page: the HUD at the top and buttons that burst coins from where they
// are pressed; the coins fly to the icon and the number counts up.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "widgets/currency/currency_hud_widget.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"

namespace Orvane::UI::Widgets {

void BuildCurrencyPage(GalleryPageBuilder& page) {
  auto status = page.StatusLine();
  page.Card({0, 560}, {1020, 260});
  engine::GameObject* hudObject = page.Place("Widgets/Currency/CurrencyHud", {0, 580});
  engine::Ref<CurrencyHudWidget> hud = hudObject ? hudObject->GetComponent<CurrencyHudWidget>() : nullptr;
  page.Caption("CurrencyHudWidget", {0, 470});
  if (hud) {
    hud->SetCurrencyAmount(120);
    hud->OnCurrencyAddAnimationFinished.Add(
        [hud, status] {
          if (hud) status("OnCurrencyAddAnimationFinished at " + std::to_string(hud->CurrencyAmount()));
        },
        hud.get());
  }
  page.Caption("each button bursts its coins from where it sits", {0, -80}, 28);
  struct Reward {
    const char* label;
    int32_t amount;
    engine::Vector2 at;
  } rewards[] = {{"+100", 100, {-300, -250}}, {"+7", 7, {0, -250}}, {"+2500", 2500, {300, -250}}};
  for (const Reward& reward : rewards) {
    // The burst starts at the button's centre on the screen, known once the button exists.
    auto self = std::make_shared<engine::Ref<engine::GameObject>>();
    *self = page.Button(
        reward.label, reward.at,
        [hud, self, reward] {
          if (!hud || !*self) return;
          const engine::Canvas* canvas = (*self)->GetComponentInParent<engine::Canvas>();
          const engine::Vector2 from = engine::RectTransformUtility::WorldToScreenPoint(
              canvas ? canvas->eventCamera() : nullptr, (*self)->transform().position());
          hud->AddCurrencyWithAnimation(reward.amount, from);
        },
        240);
  }
  page.Button(
      "Set 0", {0, -420},
      [hud] {
        if (hud) hud->SetCurrencyAmount(0);
      },
      240);
  // The coins fly in the HUD's own container: drawn last, they pass over the buttons.
  if (hudObject) hudObject->transform().SetAsLastSibling();
}

}  // namespace Orvane::UI::Widgets
