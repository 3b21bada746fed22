/*
 * Makes the game's canvases invisible once at the start by setting their group opacity to 0. It
 * walks the active and the persistent scene from their roots and leaves out whatever belongs to
 * the recorder.
 */
#include "video_recording/utilities_component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "video_recording/creative_video_recording.h"

namespace Orvane::Creative::VideoRecording {
namespace {

// Climbs the chain of parents from the object; the root counts as inside itself.
bool IsInside(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* g = &object; g; g = g->parent())
    if (g == &root) return true;
  return false;
}

}  // namespace

void UtilitiesComponent::OnInitialize() {
  if (Settings()->hideGameUI) HideGameUI();
}

void UtilitiesComponent::HideGameUI() {
  const engine::GameObject& own = MonoHandler()->gameObject();
  engine::World& world = own.world();
  for (engine::Scene* scene : {&world.activeScene(), &world.persistentScene()}) {
    for (int i = 0; i < scene->rootCount(); ++i) {
      for (engine::Canvas* canvas : scene->GetRoot(i)->GetComponentsInChildren<engine::Canvas>()) {
        // The recorder's overlays hang under its own object, so without this test the pointer and
        // the tag line could be hidden along with the game's UI.
        if (!canvas->isActiveAndEnabled() || IsInside(canvas->gameObject(), own)) continue;
        engine::GameObject& object = canvas->gameObject();
        auto* group = object.GetComponent<engine::CanvasGroup>();
        // A group that already exists is reused, and only its alpha changes.
        if (!group) group = object.AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.0f);
      }
    }
  }
}

}  // namespace Orvane::Creative::VideoRecording
