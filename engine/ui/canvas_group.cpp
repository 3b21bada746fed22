/*
 * Combines the settings of nested groups by walking from an object up through its parents. Nothing
 * is cached: the Effective functions repeat the walk through ForEachGroup on each call. Changes
 * that can affect interactivity are pushed to the selectables below instead, through
 * NotifySelectables.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
// Visits the enabled groups from the object upwards until one ignores its parents; the visitor
// returns false to stop early.
template <class F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const GameObject* g = &object; g; g = g->parent())
    for (const auto& c : g->components()) {
      auto* group = dynamic_cast<const CanvasGroup*>(c.get());
      if (!group || !group->enabled()) continue;
      // The visitor runs first, so a group that ignores its parents still counts itself before the
      // walk ends.
      if (!visit(*group) || group->ignoreParentGroups()) return;
    }
}
}  // namespace

void CanvasGroup::OnEnable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->RegisterHitParticipant(*this);
  NotifySelectables();
}

void CanvasGroup::OnDisable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->UnregisterHitParticipant(*this);
  NotifySelectables();
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

void CanvasGroup::SetInteractable(bool interactable) {
  // An unchanged value returns early and spares the search through the subtree.
  if (_interactable == interactable) return;
  _interactable = interactable;
  NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (_ignoreParentGroups == ignore) return;
  _ignoreParentGroups = ignore;
  NotifySelectables();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
  float a = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // A group at 0.5 inside another at 0.5 gives 0.25; with no enabled group the result stays 1.
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
  bool on = true;
  // The assignment is also the visitor's return value, so the first false ends the walk.
  ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable(); });
  return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts(); });
  return on;
}

void CanvasGroup::NotifySelectables() {
  if (!IsAttached() || gameObject().IsDestroying()) return;
  for (Selectable* s : gameObject().GetComponentsInChildren<Selectable>(false)) s->OnCanvasGroupChanged();
}

}  // namespace engine
