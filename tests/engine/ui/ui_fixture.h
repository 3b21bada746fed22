#pragma once
// A world with a full-screen overlay canvas (1080 x 1920 screen at scale 1) and helpers to
// place UI objects on it.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/world_test.h"

namespace engine::testing {

class UiTest : public WorldTest {
 protected:
  UiTest() {
    canvasObject = world().CreateObject("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  UISystem& ui() { return *world().GetSystem<UISystem>(); }
  EventSystem& AddEventSystem() { return *world().CreateObject("EventSystem")->AddComponent<EventSystem>(); }

  // An object under parent (the canvas when null), with a centred rect of this size at pos.
  GameObject* Place(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* g = world().CreateObject(name, parent ? parent : canvasObject);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return g;
  }
  // A point given in canvas pixels from the lower-left corner of the screen.
  static Vector2 Screen(float x, float y) { return {x, y}; }

  GameObject* canvasObject;
  Canvas* canvas;
};

}  // namespace engine::testing
