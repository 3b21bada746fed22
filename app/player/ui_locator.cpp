/*
 * Turns a UI object's name into a screen point. ObjectCentre() tries the root canvases in turn,
 * lets FindActive() walk the tree below them, and projects the found rectangle's centre with that
 * canvas's camera.
 */
#include "app/player/ui_locator.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

engine::RectTransform* FindActive(engine::GameObject& object, std::string_view name) {
  // An inactive object hides its whole subtree from the search.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) {
    // A match without a RectTransform does not end the search; its children are still tried.
    if (auto* rect = object.GetComponent<engine::RectTransform>()) return rect;
  }
  for (int i = 0; i < object.childCount(); ++i) {
    if (auto* found = FindActive(*object.GetChild(i), name)) return found;
  }
  return nullptr;
}

}  // namespace

std::optional<engine::Vector2> UiLocator::ObjectCentre(std::string_view name) const {
  engine::UISystem* ui = engine::UISystem::Current();
  if (!ui) return std::nullopt;
  std::vector<engine::Canvas*> canvases;
  ui->GetRootCanvases(canvases);
  for (engine::Canvas* canvas : canvases) {
    engine::RectTransform* rect = FindActive(canvas->gameObject(), name);
    if (!rect) continue;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the centre even for a rotated rectangle:
    // (100, 200) and (300, 260) give (200, 230).
    return engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(),
                                                            (corners[0] + corners[2]) * 0.5f);
  }
  return std::nullopt;
}

engine::Vector2 UiLocator::ScreenCentre() const {
  const engine::Screen& screen = engine::Screen::Current();
  return {screen.width() * 0.5f, screen.height() * 0.5f};
}

}  // namespace app
