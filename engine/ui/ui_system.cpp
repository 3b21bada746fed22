/*
 * Drives the UI through a frame using lists of object handles. BeginFrame updates layout and then
 * lets the event system run, StepTweens advances fades, and AfterLateUpdate updates layout again
 * and rebuilds the queued graphics. Picking goes through RaycastTop, which walks the root canvases
 * from the top down and looks up each object's graphic and canvas group in a sorted table. Handles
 * are resolved at each use, and those that no longer resolve are skipped.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
// Blocking of the groups above a root canvas (a canvas may sit under plain objects).
bool BlocksAbove(const GameObject& g) {
  // A canvas without a parent has no group above to switch it off, so it starts as blocking.
  return !g.parent() || CanvasGroup::EffectiveBlocksRaycasts(*g.parent());
}
}  // namespace

UISystem::UISystem(World& world) : _world(world) {
  _rebuildQueue.reserve(64);
  _rebuilding.reserve(64);
}

UISystem* UISystem::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<UISystem>() : nullptr;
}

EventSystem* UISystem::eventSystem() const {
  return static_cast<EventSystem*>(Object::Resolve(_eventSystem));
}

void UISystem::SetEventSystem(EventSystem* eventSystem) {
  _eventSystem = eventSystem ? eventSystem->handle() : ObjectHandle{};
}

void UISystem::RegisterCanvas(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), canvas.handle()) == _canvases.end())
    _canvases.push_back(canvas.handle());
}

void UISystem::UnregisterCanvas(Canvas& canvas) { std::erase(_canvases, canvas.handle()); }

// Canvases of equal sorting order stay in registration order, which makes RaycastTop try the later
// one first.
void UISystem::GetRootCanvases(std::vector<Canvas*>& out) const {
  out.clear();
  for (ObjectHandle h : _canvases)
    if (auto* c = static_cast<Canvas*>(Object::Resolve(h)); c && c->isActiveAndEnabled() && c->isRootCanvas())
      out.push_back(c);
  // Insertion sort: stable, and no temporary buffer (std::stable_sort allocates one).
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j - 1]->sortingOrder() > out[j]->sortingOrder(); --j)
      std::swap(out[j - 1], out[j]);
}

void UISystem::QueueRebuild(Graphic& graphic) { _rebuildQueue.push_back(graphic.handle()); }

// Listing a graphic once keeps StepTweens from advancing its fade twice in a frame.
void UISystem::StartFade(Graphic& graphic) {
  if (std::find(_fading.begin(), _fading.end(), graphic.handle()) == _fading.end())
    _fading.push_back(graphic.handle());
}

void UISystem::RebuildDirtyGraphics() {
  _rebuiltLastPass = 0;
  // A rebuild may dirty other graphics; those wait in the queue for the next pass.
  std::swap(_rebuilding, _rebuildQueue);
  // QueueRebuild appends to the other vector, so a graphic queued during this loop does not
  // invalidate its iterators.
  for (ObjectHandle h : _rebuilding)
    if (auto* g = static_cast<Graphic*>(Object::Resolve(h))) {
      // Read before Rebuild, so the count reflects work that was pending.
      const bool dirty = g->verticesDirty() || g->materialDirty();
      g->Rebuild(_vertexHelper);
      if (dirty && g->isActiveAndEnabled()) ++_rebuiltLastPass;
    }
  _rebuilding.clear();
}

Graphic* UISystem::RaycastTop(Vector2 point) const {
  GetRootCanvases(_canvasScratch);
  // Runs from the highest sorting order down, and the first canvas with a hit ends the search.
  for (auto it = _canvasScratch.rbegin(); it != _canvasScratch.rend(); ++it) {
    Graphic* hit = nullptr;
    FindTopHit((*it)->gameObject(), BlocksAbove((*it)->gameObject()), point, (*it)->eventCamera(), hit);
    if (hit) return hit;
  }
  return nullptr;
}

void UISystem::RegisterHitParticipant(Component& component) {
  if (std::find(_hitParticipants.begin(), _hitParticipants.end(), component.handle()) !=
      _hitParticipants.end())
    return;
  _hitParticipants.push_back(component.handle());
  _partsDirty = true;
}

void UISystem::UnregisterHitParticipant(Component& component) {
  if (std::erase(_hitParticipants, component.handle()) > 0) _partsDirty = true;
}

// Rebuilds the table only after the participants changed, then finds the object by binary search.
// Entries are raw pointers kept until the next rebuild, so a component must be unregistered before
// it is destroyed.
const UISystem::ObjectParts* UISystem::FindParts(const GameObject* object) const {
  if (_partsDirty) {
    _parts.clear();
    for (ObjectHandle h : _hitParticipants) {
      auto* c = static_cast<Component*>(Object::Resolve(h));
      if (!c) continue;
      auto* graphic = dynamic_cast<Graphic*>(c);
      _parts.push_back({&c->gameObject(), graphic, graphic ? nullptr : dynamic_cast<CanvasGroup*>(c)});
    }
    std::sort(_parts.begin(), _parts.end(), [](const ObjectParts& a, const ObjectParts& b) {
      // std::less gives a total order even for unrelated pointers, which plain < does not promise.
      // The lookup below has to use the same order.
      return std::less<const GameObject*>()(a.object, b.object);
    });
    // One entry per object: its graphic and its (first) canvas group.
    size_t out = 0;
    for (size_t i = 0; i < _parts.size(); ++i) {
      // Sorting made entries of one object neighbours. An object with a graphic and a group has
      // two entries here and leaves with one holding both.
      if (out > 0 && _parts[out - 1].object == _parts[i].object) {
        if (_parts[i].graphic) _parts[out - 1].graphic = _parts[i].graphic;
        if (_parts[i].group && !_parts[out - 1].group) _parts[out - 1].group = _parts[i].group;
        continue;
      }
      _parts[out++] = _parts[i];
    }
    _parts.resize(out);
    _partsDirty = false;
  }
  auto it = std::lower_bound(
      _parts.begin(), _parts.end(), object,
      [](const ObjectParts& p, const GameObject* o) { return std::less<const GameObject*>()(p.object, o); });
  return it != _parts.end() && it->object == object ? &*it : nullptr;
}

// Depth-first in hierarchy order, so the last hit found is the one drawn on top.
void UISystem::FindTopHit(const GameObject& g, bool blocks, Vector2 point, const CanvasCamera* camera,
                          Graphic*& hit) const {
  // An inactive object takes its whole subtree out of picking.
  if (!g.activeInHierarchy()) return;
  if (const ObjectParts* parts = FindParts(&g)) {
    if (const CanvasGroup* group = parts->group)
      blocks = group->ignoreParentGroups() ? group->blocksRaycasts() : blocks && group->blocksRaycasts();
    Graphic* graphic = parts->graphic;
    if (blocks && graphic && graphic->raycastTarget() && graphic->Raycast(point, camera)) hit = graphic;
  }
  for (int i = 0; i < g.childCount(); ++i) FindTopHit(*g.GetChild(i), blocks, point, camera, hit);
}

void UISystem::UpdateCanvases() {
  for (ObjectHandle h : _canvases)
    if (auto* c = static_cast<Canvas*>(Object::Resolve(h))) c->UpdateLayout();
}

void UISystem::BeginFrame() {
  // Layout is brought up to date before events are processed, so that picking works on current
  // rectangles.
  UpdateCanvases();
  if (EventSystem* es = eventSystem(); es && es->isActiveAndEnabled()) es->Process();
}

void UISystem::StepTweens() {
  const float scaled = _world.clock().deltaTime();
  const float unscaled = _world.clock().unscaledDeltaTime();
  // A fade leaves the list when its graphic is gone or StepFade returns false.
  std::erase_if(_fading, [&](ObjectHandle h) {
    auto* g = static_cast<Graphic*>(Object::Resolve(h));
    return !g || !g->StepFade(scaled, unscaled);
  });
}

void UISystem::AfterLateUpdate() {
  // A size change marks a Text dirty, so layout runs before the rebuild; the other way round, that
  // text would wait for the next pass.
  UpdateCanvases();
  RebuildDirtyGraphics();
}

}  // namespace engine
