/*
 * Loads the gallery scene and lets the debug panel switch its pages. The panel's section stays
 * when the scene is replaced, so it looks the gallery up by name on each draw instead of keeping a
 * pointer.
 */
#include "app/player/gallery_session.h"

#include <imgui.h>

#include "app/player/player.h"
#include "engine/backend/sdl/debug_overlay.h"
#include "engine/core/game_object.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/gallery/gallery_scene.h"
#include "widgets/gallery/widget_gallery.h"

namespace app {

void GallerySession::Load(std::function<void()> back) {
  Orvane::UI::Widgets::LoadGalleryScene(_player.world(), std::move(back));
  // The flag keeps a second visit to the gallery from adding the section twice.
  if (engine::DebugOverlay* overlay = _player.debugOverlay(); overlay && !_sectionAdded) {
    overlay->AddSection("Widget gallery", [this] { DrawDebugSection(); });
    _sectionAdded = true;
  }
}

void GallerySession::DrawDebugSection() const {
  engine::GameObject* root = _player.world().activeScene().Find("WidgetGallery");
  auto* gallery = root ? root->GetComponent<Orvane::UI::Widgets::WidgetGallery>() : nullptr;
  if (!gallery) {
    ImGui::TextUnformatted("the gallery is not the scene shown");
    return;
  }
  const auto pages = Orvane::UI::Widgets::GalleryPages();
  for (size_t i = 0; i < pages.size(); ++i) {
    // RadioButton returns true only on the frame of the click, so ShowPage isn't called on every
    // draw.
    if (ImGui::RadioButton(pages[i].title, gallery->currentPage() == static_cast<int>(i)))
      gallery->ShowPage(static_cast<int>(i));
  }
}

}  // namespace app
