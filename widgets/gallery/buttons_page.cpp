// The gallery's button page: the press-in button and toggle, the rewarded button with its shine,
// the late "no thanks" under an offer, and the upgrade button with a price and a disabled look.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "widgets/buttons/generic_button.h"
#include "widgets/buttons/image_toggle.h"
#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/rewarded_button.h"
#include "widgets/buttons/upgrade_button.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"

namespace Orvane::UI::Widgets {
void BuildButtonsPage(GalleryPageBuilder& page) {
  // The callbacks below each hold a copy of status, since they run long after this function has
  // returned.
  auto status = page.StatusLine();
  page.Card({-265, 470}, {500, 480});
  auto generic = page.Place<GenericButton>("Widgets/Buttons/GenericButton", {-265, 560});
  page.Caption("GenericButton", {-265, 440});
  page.Caption("presses in to 0.92", {-265, 400}, 26);
  // Place can come back empty, so each widget is tested before its events are used.
  if (generic) generic->onClick.Add([status] { status("GenericButton: onClick"); }, generic.get());
  auto toggle = page.Place<ImageToggle>("Widgets/Buttons/ImageToggle", {-420, 320});
  page.Caption("ImageToggle", {-180, 340});
  page.Caption("ring off, check on", {-180, 300}, 24);
  if (toggle)
    toggle->onValueChanged.Add([status](bool on) { status(on ? "ImageToggle: on" : "ImageToggle: off"); },
                               toggle.get());

  page.Card({265, 470}, {500, 480});
  auto rewarded = page.Place<RewardedButton>("Widgets/Buttons/RewardedButton", {265, 580});
  page.Caption("RewardedButton", {265, 460});
  page.Caption("a shine sweeps every 2 s", {265, 420}, 26);
  if (rewarded) rewarded->onClick.Add([status] { status("RewardedButton: onClick"); }, rewarded.get());
  // The callback holds its own copy of the handle and tests it on each press, because the widget
  // may be gone by then.
  page.Button("Disable", {265, 310}, [rewarded, status] {
    if (!rewarded) return;
    // The state is flipped and then read back, so the status line shows what the button reports
    // and not what was asked for.
    rewarded->SetInteractable(!rewarded->interactable());
    status(rewarded->interactable() ? "RewardedButton enabled" : "RewardedButton disabled: the shine rests");
  });

  page.Card({-265, -110}, {500, 600});
  page.Caption("YOU WON!", {-265, 90}, 60, {1.0f, 0.85f, 0.3f, 1.0f});
  page.Caption("Claim x3 or keep x1", {-265, 20}, 30);
  auto noThanks = page.Place<NoThanksButton>("Widgets/Buttons/NoThanksButton", {-265, -90});
  page.Caption("NoThanksButton", {-265, -240});
  page.Caption("fades in 1 s late", {-265, -280}, 26);
  // The click event belongs to the engine::Button on the same object, which is looked up here and
  // may be absent.
  if (auto button = noThanks ? noThanks->GetComponent<engine::Button>() : nullptr)
    button->onClick.Add([status] { status("NoThanksButton: onClick"); }, button);
  page.Button("Show offer", {-265, -360}, [noThanks, status] {
    if (!noThanks) return;
    // Runs the fade again on each press, so the late entrance can be watched repeatedly without
    // reopening the page.
    noThanks->PlayFadeIn();
    status("NoThanksButton: PlayFadeIn");
  });

  page.Card({265, -110}, {500, 600});
  auto upgrade = page.Place<UpgradeButton>("Widgets/Buttons/UpgradeButton", {265, 20});
  page.Caption("UpgradeButton", {265, -200});
  page.Caption("price, title and disabled icons", {265, -240}, 26);
  // The price has to survive from press to press. A plain captured int would be read-only in the
  // lambda, and every copy of the callback would have its own; the shared pointer gives them one
  // value.
  auto price = std::make_shared<int>(250);
  if (upgrade) {
    // Shows the starting 250 at once, so that the label and the stored price agree before the
    // first press.
    upgrade->SetCurrency(*price);
    // The click event is on the inner button, whose reference may be empty even when the widget
    // exists.
    if (upgrade->button)
      upgrade->button->onClick.Add([status] { status("UpgradeButton: onClick"); }, upgrade->button.get());
  }
  page.Button(
      "Price x2", {150, -330},
      [upgrade, price, status] {
        // Below 1000000 the price doubles, otherwise it starts over: 250, 500, 1000 and so on to
        // 512000, 1024000, then 250 again.
        if (!upgrade) return;
        *price = *price >= 1000000 ? 250 : *price * 2;
        upgrade->SetCurrency(*price);
        status("UpgradeButton: SetCurrency(" + std::to_string(*price) + ")");
      },
      210);
  page.Button(
      "Lock", {380, -330},
      [upgrade, status] {
        if (!upgrade) return;
        // One button both locks and unlocks: it inverts the present state, and the status text is
        // chosen from the state read back afterwards.
        upgrade->SetEnabled(!upgrade->IsEnabled());
        status(upgrade->IsEnabled() ? "UpgradeButton: SetEnabled(true)" : "UpgradeButton: SetEnabled(false)");
      },
      210);
}

}  // namespace Orvane::UI::Widgets
