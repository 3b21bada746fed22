#pragma once
// Turns the touch list into pointer events on the UI. Each frame, right after input is read,
// every touch is hit-tested (the top-most raycast-target graphic, see UISystem::RaycastTop) and
// its handlers get, in this order: exit / enter as the pointer moves between objects; down at
// the press; begin-drag once the finger moved beyond the drag threshold, then drag while it
// moves; up, click (released on the handler that took the press), drop and end-drag at the
// release. Events go to the nearest handler up the hierarchy from the hit object.
//
// One event system per world is current: the last one enabled. The desktop backend presents
// the mouse as touch 0, so the mouse needs no path of its own.
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Graphic;
struct Touch;

class EventSystem : public Behaviour {
 public:
  // The current world's event system, or null.
  static EventSystem* current();

  // Pixels a finger must move from its press before a drag begins.
  int pixelDragThreshold = 10;

  GameObject* currentSelectedGameObject() const { return _selected.get(); }
  // Deselects the current object (OnDeselect) and selects this one (OnSelect).
  void SetSelectedGameObject(GameObject* selected);
  // True when the finger's touch was over a UI object when this frame's touches were
  // processed (also in the frame it ended).
  bool IsPointerOverGameObject(int32_t fingerId) const;
  // The pointer data of a finger seen this frame, or null.
  const PointerEventData* GetPointerData(int32_t fingerId) const;
  // The object of the top-most hit graphic under a screen point, or null.
  GameObject* RaycastTop(Vector2 screenPoint) const;

  // Processes this frame's touches; the UI system calls it once per frame.
  void Process();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    PointerEventData data;
    bool overUI = false;
    bool released = false;  // dropped at the next Process
  };
  const Pointer* FindPointer(int32_t fingerId) const;
  Pointer& GetPointer(int32_t fingerId);
  void ProcessTouch(const Touch& touch);
  void HandleEnterExit(PointerEventData& data, GameObject* target);
  void Press(PointerEventData& data);
  void Drag(PointerEventData& data);
  void Release(PointerEventData& data, bool canceled);
  void ReleaseAll();

  std::vector<Pointer> _pointers;
  Ref<GameObject> _selected;
  bool _selecting = false;
};

}  // namespace engine
