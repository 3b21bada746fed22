// The gallery's mesh-effect page: GradientColorImage's band moved and widened, a shine swept
// across a panel by ShinyEffectForUGUI, and UIOutline's black outline on a white title.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/mathf.h"
#include "engine/scene/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "widgets/art/widget_sprites.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/effects/ui_outline.h"
#include "widgets/gallery/gallery_page_builder.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/templates/widget_ui.h"

namespace Orvane::UI::Widgets {

void BuildEffectsPage(GalleryPageBuilder& page) {
  auto status = page.StatusLine();
  // The samples on this page are built by hand under the page object, not placed from templates.
  engine::GameObject& root = page.page();

  page.Card({0, 480}, {1020, 420});
  engine::GameObject* barObject = CreateUiObject("GradientBar", &root, {0, 560}, {860, 90});
  auto* bar = barObject->AddComponent<GradientColorImage>();
  bar->SetSprite(WidgetSprites::Get("RoundedBar"));
  // Sliced keeps the rounded ends in shape when the sprite is stretched to 860 x 90.
  bar->SetType(engine::Image::Type::Sliced);
  bar->SetRaycastTarget(false);
  // The material draws the band, so the bar gets an instance of its own and the buttons below
  // affect no other bar.
  bar->SetMaterial(std::make_shared<engine::Material>(GradientColorImage::kShader));
  bar->foreColorPosition = 0.3f;
  // The callbacks outlive this function, so they hold a Ref they can test instead of the raw
  // pointer.
  engine::Ref<GradientColorImage> gradient = bar;
  page.Caption("GradientColorImage", {0, 460});
  page.Caption("\"_ForeColorProperties\": position, width, solidify", {0, 420}, 26);
  // One row per button. dPosition and dWidth are added to the current values; solidify is a
  // switch, where a value above 0 flips the factor and -1 leaves it alone.
  struct Step {
    const char* label;
    float dPosition, dWidth, solidify;
  } steps[] = {{"Left", -0.1f, 0, -1}, {"Right", 0.1f, 0, -1}, {"Wider", 0, 0.05f, -1}, {"Solid", 0, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    // Copied for the callback, because the steps array is gone once this function returns.
    const Step s = steps[i];
    page.Button(
        s.label, {-375.0f + 250.0f * static_cast<float>(i), 330},
        [gradient, s] {
          if (!gradient) return;
          // Clamped, so Left and Right stop at the ends: from 0.3, three presses of Left bring the
          // position to about 0 and a fourth changes nothing more.
          gradient->foreColorPosition = engine::Clamp01(gradient->foreColorPosition + s.dPosition);
          // Wider adds 0.05 per press until the width is above 0.55, and the next press goes back
          // to 0.1. The other rows have dWidth 0 and keep the width.
          gradient->foreColorWidth =
              s.dWidth > 0 && gradient->foreColorWidth > 0.55f ? 0.1f : gradient->foreColorWidth + s.dWidth;
          if (s.solidify > 0)
            gradient->foreColorSolidifyFactor = gradient->foreColorSolidifyFactor > 0.5f ? 0.0f : 1.0f;
          // The lines above only store numbers in the fields; this call carries them over to the
          // material.
          gradient->UpdateGradientMaterial();
        },
        220);
  }

  page.Card({0, 20}, {1020, 420});
  engine::GameObject* panel = CreateUiObject("ShinyPanel", &root, {0, 100}, {700, 160});
  AddImage(*panel, WidgetSprites::Get("RoundedPanel"), {0.55f, 0.3f, 0.95f, 1})
      ->SetType(engine::Image::Type::Sliced);
  // The label is a child of the panel, so it is drawn over it, while the shine is a component of
  // the panel object itself.
  AddText(*CreateUiObject("Label", panel), "SHINY", 80, engine::Colors::white);
  auto* shine = panel->AddComponent<ShinyEffectForUGUI>();
  shine->SetEffectMaterial(std::make_shared<engine::Material>(ShinyEffectForUGUI::shaderName));
  shine->SetRotation(110);
  shine->SetWidth(0.3f);
  shine->SetSoftness(0.6f);
  shine->SetLocation(0.35f);
  engine::Ref<ShinyEffectForUGUI> shiny = shine;
  page.Caption("ShinyEffectForUGUI", {0, -20});
  page.Caption("the band packed into the vertices' uv1", {0, -60}, 26);
  page.Button(
      "Play 1 s", {-140, -140},
      [shiny] {
        if (shiny) shiny->Play(1.0f);
      },
      260);
  page.Button(
      "Play 3 s", {140, -140},
      [shiny] {
        if (shiny) shiny->Play(3.0f);
      },
      260);

  page.Card({0, -440}, {1020, 420});
  engine::GameObject* title = CreateUiObject("OutlinedTitle", &root, {0, -360}, {900, 160});
  AddText(*title, "OUTLINE", 120, engine::Colors::white);
  auto* outline = title->AddComponent<UIOutline>();
  // The two offsets are equal in size and opposite in sign; the Thicker button keeps them that
  // way.
  outline->SetEffectDistance({4, -4});
  engine::Ref<UIOutline> outlined = outline;
  page.Caption("UIOutline", {0, -480});
  page.Caption("four black copies behind the glyphs", {0, -520}, 26);
  page.Button(
      "Outline", {-140, -600},
      [outlined, status] {
        if (!outlined) return;
        outlined->SetEnabled(!outlined->enabled());
        status(outlined->enabled() ? "UIOutline on" : "UIOutline off");
      },
      260);
  page.Button(
      "Thicker", {140, -600},
      [outlined] {
        if (!outlined) return;
        // Grows by 2 until 12 is reached, then wraps: 4, 6, 8, 10, 12, 2. The test looks at the
        // old value, so 12 itself is still shown.
        const float d = outlined->effectDistance().x >= 12 ? 2.0f : outlined->effectDistance().x + 2.0f;
        outlined->SetEffectDistance({d, -d});
      },
      260);
}

}  // namespace Orvane::UI::Widgets
