/*
 * Drives the UI handlers from touches, keeping one Pointer per finger from its first touch to the
 * frame after its release. Process drops the pointers that ended earlier, then ProcessTouch
 * hit-tests each touch and passes it by phase to Press, Drag or Release, with HandleEnterExit
 * tracking what lies under the finger. Press records the targets that Drag and Release rely on
 * later. Handlers run in the middle of these steps and may destroy objects, so targets are held as
 * handles or refs and read again before use.
 */
#include "engine/ui/event_system.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
// Handles of from and its parents up to (not including) stop: handlers may destroy objects of
// the chain, so the walk must not follow parent pointers while they run.
size_t ChainUpTo(GameObject* from, const GameObject* stop, std::array<ObjectHandle, 64>& out) {
  // In a chain A/B/C, going from C with stop A stores C, then B. A null stop takes the chain up to
  // the root, within the 64 entries of the array.
  size_t n = 0;
  for (GameObject* g = from; g && g != stop && n < out.size(); g = g->parent()) out[n++] = g->handle();
  return n;
}

GameObject* ResolveObject(ObjectHandle h) { return static_cast<GameObject*>(Object::Resolve(h)); }

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* g) {
  for (; g; g = g->parent())
    if (g == ancestor) return true;
  return false;
}
}  // namespace

EventSystem* EventSystem::current() {
  UISystem* ui = UISystem::Current();
  return ui ? ui->eventSystem() : nullptr;
}

void EventSystem::OnEnable() {
  if (UISystem* ui = world().GetSystem<UISystem>()) ui->SetEventSystem(this);
}

void EventSystem::OnDisable() {
  // Runs while this system is still registered, so handlers receive their final events before the
  // current system changes.
  ReleaseAll();
  UISystem* ui = world().GetSystem<UISystem>();
  // A system enabled later may have taken the place already; it must not be cleared here.
  if (ui && ui->eventSystem() == this) ui->SetEventSystem(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  if (selected == _selected.get()) return;
  if (_selecting) {
    Log::Error("EventSystem::SetSelectedGameObject(): called while a selection is being changed");
    return;
  }
  // Rejects nested calls: a handler that changes the selection from OnDeselect or OnSelect gets
  // the error above and the outer change goes on.
  _selecting = true;
  GameObject* previous = _selected.get();
  // Stored before the callbacks, so OnDeselect already sees the new selection. It is read again
  // for OnSelect because OnDeselect may have destroyed the object.
  _selected = selected;
  ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  ExecuteEvents::Execute<ISelectHandler>(_selected.get(), [](ISelectHandler& h) { h.OnSelect(); });
  _selecting = false;
}

bool EventSystem::IsPointerOverGameObject(int32_t fingerId) const {
  const Pointer* p = FindPointer(fingerId);
  return p && p->overUI;
}

const PointerEventData* EventSystem::GetPointerData(int32_t fingerId) const {
  const Pointer* p = FindPointer(fingerId);
  return p ? &p->data : nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int32_t fingerId) const {
  for (const Pointer& p : _pointers)
    if (p.data.pointerId == fingerId) return &p;
  return nullptr;
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
  UISystem* ui = world().GetSystem<UISystem>();
  Graphic* g = ui ? ui->RaycastTop(screenPoint) : nullptr;
  return g ? &g->gameObject() : nullptr;
}

EventSystem::Pointer& EventSystem::GetPointer(int32_t fingerId) {
  if (const Pointer* p = FindPointer(fingerId)) return const_cast<Pointer&>(*p);
  // Adding can move the vector's storage, so a returned reference is good only until the next new
  // finger is added.
  _pointers.emplace_back();
  _pointers.back().data.pointerId = fingerId;
  return _pointers.back();
}

void EventSystem::Process() {
  // Ended pointers outlive their frame so that queries still find them. Dropping them before the
  // touches are read gives a reused finger id fresh data.
  std::erase_if(_pointers, [](const Pointer& p) { return p.released; });
  const InputSystem* input = world().GetSystem<InputSystem>();
  if (!input) return;
  for (const Touch& touch : input->touches()) ProcessTouch(touch);
}

void EventSystem::ProcessTouch(const Touch& touch) {
  Pointer& p = GetPointer(touch.fingerId);
  PointerEventData& d = p.data;
  d.position = touch.position;
  d.delta = touch.deltaPosition;
  UISystem* ui = world().GetSystem<UISystem>();
  Graphic* graphic = ui ? ui->RaycastTop(touch.position) : nullptr;
  GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
  Canvas* canvas = graphic ? graphic->canvas() : nullptr;
  d.enterCamera = canvas ? canvas->eventCameraComponent() : nullptr;
  // The hit and camera are refreshed before the phase is handled, so the handlers called below see
  // this frame's values.
  d.pointerCurrentRaycast = hit;
  p.overUI = hit != nullptr;
  switch (touch.phase) {
    case TouchPhase::Began:
      HandleEnterExit(d, hit);
      Press(d);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      HandleEnterExit(d, hit);
      Drag(d);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // Up, click, drop and end-drag come before the exits, while pointerEnter is still set. The
      // null target then exits the whole chain.
      Release(d, touch.phase == TouchPhase::Canceled);
      HandleEnterExit(d, nullptr);
      p.released = true;
      break;
  }
}

void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* target) {
  GameObject* old = d.pointerEnter.get();
  if (old == target) return;
  const Ref<GameObject> targetRef(target);
  // Finds the nearest object that holds both old and new target. Moving from A/B/C to A/D stops at
  // A: C and B get exits, D gets an enter, and A gets neither. It ends null when the two share no
  // parent or one of them is null.
  GameObject* common = old;
  while (common && !IsAncestorOrSelf(common, target)) common = common->parent();
  std::array<ObjectHandle, 64> chain;
  const size_t exits = ChainUpTo(old, common, chain);
  for (size_t i = 0; i < exits; ++i)
    ExecuteEvents::Execute<IPointerExitHandler>(ResolveObject(chain[i]),
                                                [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  // An exit handler may have destroyed the target, so it is read back through the ref.
  target = targetRef.get();
  // Set between the two passes: exit handlers still see the old object, enter handlers the new
  // one.
  d.pointerEnter = target;
  // Enters run from the innermost object outwards, the same direction as the exits.
  const size_t enters = ChainUpTo(target, common, chain);
  for (size_t i = 0; i < enters; ++i)
    ExecuteEvents::Execute<IPointerEnterHandler>(ResolveObject(chain[i]),
                                                 [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Press(PointerEventData& d) {
  d.eligibleForClick = true;
  d.delta = Vector2(0.0f);
  d.dragging = false;
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.pressCamera = d.enterCamera;
  // A press elsewhere takes the selection away from the selected object.
  if (ExecuteEvents::GetEventHandler<ISelectHandler>(d.pointerCurrentRaycast.get()) != _selected.get())
    SetSelectedGameObject(nullptr);
  // Comes after the deselection, so an object that selects itself in OnPointerDown stays selected.
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      d.pointerCurrentRaycast.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // With no down handler in the chain, the nearest click handler takes the press; otherwise
  // Release would have nothing to match and click-only objects would get no click.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.get());
  d.pointerPress = pressed;
  d.rawPointerPress = d.pointerCurrentRaycast;
  d.clickTime = world().clock().unscaledTime();
  d.clickCount = 1;
  // Fixed at the press, so the drag stays with this object even when the finger leaves it.
  d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(d.pointerCurrentRaycast.get());
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      d.pointerDrag.get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    const Vector2 moved = d.position - d.pressPosition;
    // Compares squared lengths. With threshold 10, a move of (6, 7) gives 85 and waits, while (6,
    // 8) gives 100 and begins the drag.
    if (d.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(d.pointerDrag.get(),
                                              [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // Set after the callback, so OnBeginDrag still reads dragging as false.
    d.dragging = true;
  }
  // A drag taken by another handler than the press ends the press: no click follows.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    // Cleared so that Release does not send this object a second up.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Stationary touches get here too but send no drag; a moving finger can get begin-drag and drag
  // in the same frame.
  if (d.IsPointerMoving())
    ExecuteEvents::Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, bool canceled) {
  ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // Looks up from the object under the finger, so pressing a button and releasing on its child
  // label still finds the button and clicks.
  GameObject* clickHandler =
      ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.get());
  if (!canceled && d.eligibleForClick && d.pointerPress && d.pointerPress.get() == clickHandler)
    ExecuteEvents::Execute<IPointerClickHandler>(clickHandler,
                                                 [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  if (!canceled && d.dragging)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(d.pointerCurrentRaycast.get(),
                                                  [&](IDropHandler& h) { h.OnDrop(d); });
  // Sent for cancelled touches as well, so a drag that has begun gets its end even without a drop.
  if (d.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Press and drag state is cleared last because the handlers above may read it from the event
  // data.
  d.eligibleForClick = false;
  d.dragging = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
}

void EventSystem::ReleaseAll() {
  for (Pointer& p : _pointers) {
    if (p.released) continue;
    // Cancelling gives up and end-drag events but neither click nor drop.
    Release(p.data, true);
    HandleEnterExit(p.data, nullptr);
    p.released = true;
  }
}

}  // namespace engine
