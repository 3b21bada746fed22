/*
 * Drives the UI event system with scripted touches and checks what is hit, which handlers run and
 * how buttons and toggles react. The fixture lays out a full-screen panel with a button in the
 * middle. Tests either ask RaycastTop directly or queue input for coming frames and then step the
 * world, which delivers it. Input has to be queued before the step that should see it, stamped
 * with Frame() + 1 for the next one. Results are read from click counts, recorded visual states or
 * a log of event names.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using testing::AtFrame;

// Records every pointer event it gets, by name.
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Owned by the test and set right after the component is added; Add uses it unchecked, so it
  // must be set before any input is stepped.
  std::vector<std::string>* log = nullptr;
  void Add(const char* what) { log->push_back(gameObject().name() + ":" + what); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// A button that reacts on touch-down, after the normal pointer-down handling.
struct PressButton : Button {
  int downs = 0;
  SelectionState stateAtDown = SelectionState::Normal;
  std::vector<SelectionState> states;
  void OnPointerDown(PointerEventData& e) override {
    // The base class goes first so that the state read below is the one its handling has produced.
    Button::OnPointerDown(e);
    ++downs;
    stateAtDown = currentSelectionState();
  }
  // Keeps each transition in order, including the one made when the button is enabled; tests clear
  // the list when they want just the later ones.
  void DoStateTransition(SelectionState state, bool instant) override {
    Button::DoStateTransition(state, instant);
    states.push_back(state);
  }
};

// A full-screen panel (image + canvas group) holding a 200 x 100 button at the screen centre.
class EventSystemTest : public testing::UiTest {
 protected:
  EventSystemTest() : events(AddEventSystem()) {
    panel = Place("panel", {0, 0}, {1080, 1920});
    panelImage = panel->AddComponent<Image>();
    panelGroup = panel->AddComponent<CanvasGroup>();
    // Placed inside the panel, so the panel's canvas group applies to the button too. The images
    // are what raycasts hit.
    buttonObject = Place("button", {0, 0}, {200, 100}, panel);
    buttonObject->AddComponent<Image>();
    button = buttonObject->AddComponent<PressButton>();
    button->onClick.Add([this] { ++clicks; });
  }
  // Screen points in pixels: the centre of the 1080 x 1920 screen, and a point 540 above it that
  // misses the button but still lies on the panel.
  static constexpr Vector2 kOnButton{540, 960};
  static constexpr Vector2 kOffButton{540, 1500};
  // The cast lets a const method call world(); nothing is changed through it.
  int64_t Frame() const { return const_cast<EventSystemTest*>(this)->world().clock().frameCount(); }

  EventSystem& events;
  GameObject* panel;
  Image* panelImage;
  CanvasGroup* panelGroup;
  GameObject* buttonObject;
  PressButton* button;
  int clicks = 0;
};

TEST_F(EventSystemTest, CanvasGroupsDecideWhatIsHit) {
  struct Case {
    const char* name;
    bool outerBlocks, outerEnabled, innerBlocks, innerIgnoresParents, buttonTarget;
    const char* hit;  // null: nothing
  };
  const Case cases[] = {
      {"plain", true, true, true, false, true, "button"},
      {"outer lets hits through", false, true, true, false, true, nullptr},
      {"disabled outer group counts for nothing", false, false, true, false, true, "button"},
      {"inner ignoring its parents blocks again", false, true, true, true, true, "button"},
      {"inner lets hits through to the panel", true, true, false, false, true, "panel"},
      {"button not a raycast target", true, true, true, false, false, "panel"},
  };
  // A second group, on the button itself, so that each case combines an outer and an inner one.
  auto* inner = buttonObject->AddComponent<CanvasGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each pass sets every flag again, so no case depends on the one before it.
    panelGroup->SetBlocksRaycasts(c.outerBlocks);
    panelGroup->SetEnabled(c.outerEnabled);
    inner->SetBlocksRaycasts(c.innerBlocks);
    inner->SetIgnoreParentGroups(c.innerIgnoresParents);
    buttonObject->GetComponent<Image>()->SetRaycastTarget(c.buttonTarget);
    // With the outer group letting hits through, the panel is missed as well as the button, hence
    // nothing at all. When just the inner group does so, the panel behind takes the hit.
    GameObject* hit = events.RaycastTop(kOnButton);
    EXPECT_EQ(hit ? hit->name() : std::string("nothing"), c.hit ? c.hit : "nothing");
  }
}

TEST_F(EventSystemTest, DisabledGraphicsAndInactiveObjectsAreNotHit) {
  Image* image = buttonObject->GetComponent<Image>();
  image->SetEnabled(false);
  EXPECT_EQ(events.RaycastTop(kOnButton)->name(), "panel");
  image->SetEnabled(true);
  EXPECT_EQ(events.RaycastTop(kOnButton)->name(), "button");
  panel->SetActive(false);
  // Deactivating the panel takes the button inside it out of the raycast too.
  EXPECT_EQ(events.RaycastTop(kOnButton), nullptr);
  panel->SetActive(true);
  // The fixture's button and buttonObject pointers are dead after this and must not be used again
  // in the test.
  DestroyImmediate(buttonObject);
  EXPECT_EQ(events.RaycastTop(kOnButton)->name(), "panel");
}

TEST_F(EventSystemTest, HigherSortingOrderIsOnTop) {
  GameObject* overlayObject = world().CreateObject("overlay");
  auto* overlay = overlayObject->AddComponent<Canvas>();
  Place("cover", {0, 0}, {300, 300}, overlayObject)->AddComponent<Image>();
  overlay->SetSortingOrder(1);
  EXPECT_EQ(events.RaycastTop(kOnButton)->name(), "cover");
  // Both canvases cover the point, so the order alone decides: -1 puts the cover beneath the main
  // canvas.
  overlay->SetSortingOrder(-1);
  EXPECT_EQ(events.RaycastTop(kOnButton)->name(), "button");
}

// A camera looking along +z whose view is shifted 100 pixels to the right of the screen.
struct ShiftedCamera : Behaviour, CanvasCamera {
  // Inverse of WorldToScreenPoint below: one takes 100 off x, the other adds it. The two must stay
  // in step, or hits and positions would disagree.
  ScreenRay ScreenPointToRay(Vector2 p) const override { return {{p.x - 100, p.y, -10}, {0, 0, 1}}; }
  Vector2 WorldToScreenPoint(Vector3 w) const override { return {w.x + 100, w.y}; }
};

TEST_F(EventSystemTest, ScreenSpaceCameraCanvasHitsThroughItsCamera) {
  auto* camera = world().CreateObject("camera")->AddComponent<ShiftedCamera>();
  canvas->SetWorldCamera(camera);
  // The button reaches 100 pixels to each side of the centre. Through the camera, 150 to the right
  // becomes 50 and hits it, while 50 to the left becomes -150 and misses.
  const Vector2 right{150, 0}, left{-50, 0};
  EXPECT_EQ(events.RaycastTop(kOnButton + right)->name(), "panel");  // an overlay ignores the camera
  canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(events.RaycastTop(kOnButton + right)->name(), "button");
  EXPECT_EQ(events.RaycastTop(kOnButton + left)->name(), "panel");
  DestroyImmediate(&camera->gameObject());
  // The canvas must not hold on to the destroyed camera.
  EXPECT_EQ(canvas->eventCamera(), nullptr);
}

TEST_F(EventSystemTest, NestedGroupsCombineAlphaAndInteractivity) {
  auto* inner = buttonObject->AddComponent<CanvasGroup>();
  panelGroup->SetAlpha(0.5f);
  inner->SetAlpha(0.5f);
  // Alphas multiply along the parents: 0.5 * 0.5. Once the inner group ignores its parents, its
  // own 0.5 is what remains.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*buttonObject), 0.25f);
  EXPECT_FLOAT_EQ(button->targetGraphic->inheritedAlpha(), 0.25f);
  panelGroup->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
  // The button is told of the change in its parent group at once; no frame is stepped here.
  EXPECT_EQ(button->states.back(), SelectionState::Disabled);
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*buttonObject), 0.5f);
  EXPECT_EQ(button->states.back(), SelectionState::Normal);
}

TEST_F(EventSystemTest, ButtonClickNeedsPressAndReleaseOnIt) {
  struct Case {
    const char* name;
    Vector2 press, release;
    int clicks;
  };
  // Press and release must both land on the button; sliding on or off in between gives no click.
  const Case cases[] = {
      {"tap", kOnButton, kOnButton, 1},
      {"slide off before release", kOnButton, kOffButton, 0},
      {"slide on before release", kOffButton, kOnButton, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's counter runs on across the cases, so it starts again for each.
    clicks = 0;
    const int64_t f = Frame() + 1;
    input().Press(AtFrame(f), c.press).Move(AtFrame(f + 1), c.release).Release(AtFrame(f + 2), c.release);
    // Press, move and release take three frames; the fourth leaves room after the release.
    StepFrames(4);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(EventSystemTest, PointerDownRunsInTheTouchDownFrame) {
  // The finger is still down after the first frame, which separates the press from the click that
  // comes with the release.
  input().Tap(Frame() + 1, kOnButton, 3);
  Step();
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(button->stateAtDown, SelectionState::Pressed);
  EXPECT_EQ(clicks, 0);
  StepFrames(3);
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonDoesNotClick) {
  button->SetInteractable(false);
  input().Tap(Frame() + 1, kOnButton);
  StepFrames(3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
}

TEST_F(EventSystemTest, SelectableReportsItsVisualStates) {
  using S = SelectionState;
  EXPECT_EQ(button->states, std::vector<S>{S::Normal});  // on enable
  // Drops the transition made on enable so that the list holds the tap alone.
  button->states.clear();
  input().Tap(Frame() + 1, kOnButton);
  StepFrames(2);
  // Enter, press (selects, then presses), release, exit as the finger lifts.
  const std::vector<S> tap{S::Highlighted, S::Selected, S::Pressed, S::Selected, S::Selected};
  EXPECT_EQ(button->states, tap);
  button->states.clear();
  input().Tap(Frame() + 1, kOffButton);
  StepFrames(2);
  EXPECT_EQ(button->states, std::vector<S>{S::Normal});  // a press elsewhere deselects
  button->SetInteractable(false);
  EXPECT_EQ(button->states.back(), S::Disabled);
}

TEST_F(EventSystemTest, ColorTintFadesTheTargetGraphic) {
  button->colors.fadeDuration = 0.1f;
  Graphic& target = *button->targetGraphic;
  input().Press(AtFrame(Frame() + 1), kOnButton);
  // This frame delivers the press and covers half of the 0.1 s fade at most; the frames after it
  // let the tint arrive fully.
  Step(0.05);
  StepFrames(6);
  EXPECT_EQ(target.canvasRendererColor(), button->colors.pressedColor);
  EXPECT_EQ(target.meshVersion(), 1u);  // tints never rebuild the mesh
}

TEST_F(EventSystemTest, SpriteSwapShowsTheSpriteOfTheState) {
  auto texture = std::make_shared<Texture>("buttons", 64, 32);
  // The two sprites are the left and right halves of one texture.
  auto pressed = Sprite::Create(texture, {0, 0, 32, 32});
  auto disabled = Sprite::Create(texture, {32, 0, 32, 32});
  button->transition = Selectable::Transition::SpriteSwap;
  button->spriteState.pressedSprite = pressed;
  button->spriteState.disabledSprite = disabled;
  Image* image = button->image();
  ASSERT_NE(image, nullptr);
  input().Press(AtFrame(Frame() + 1), kOnButton);
  Step();
  EXPECT_EQ(image->activeSprite(), pressed);
  button->SetInteractable(false);
  // Disabled wins over pressed, although the finger has not been lifted.
  EXPECT_EQ(image->activeSprite(), disabled);
  button->SetInteractable(true);
  EXPECT_EQ(image->activeSprite(), pressed);  // the finger is still down
  input().Release(AtFrame(Frame() + 1), kOnButton);
  Step();
  EXPECT_EQ(image->overrideSprite(), nullptr);  // selected: no sprite set for it
}

TEST_F(EventSystemTest, FingerOverUi) {
  // With the panel letting touches through and the button's own group ignoring that, the button is
  // the one thing here that counts as UI.
  panelGroup->SetBlocksRaycasts(false);
  buttonObject->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  input().Press(AtFrame(Frame() + 1), kOnButton, 0).Press(AtFrame(Frame() + 1), kOffButton, 1);
  Step();
  EXPECT_TRUE(events.IsPointerOverGameObject(0));
  EXPECT_FALSE(events.IsPointerOverGameObject(1));
  EXPECT_FALSE(events.IsPointerOverGameObject(2));  // no such finger
  // The fingers swap places within one frame, so each answer must follow its own finger's current
  // position.
  input().Move(AtFrame(Frame() + 1), kOffButton, 0).Move(AtFrame(Frame() + 1), kOnButton, 1);
  Step();
  EXPECT_FALSE(events.IsPointerOverGameObject(0));
  EXPECT_TRUE(events.IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, DragGoesToTheNearestDragHandlerAndEndsThePress) {
  std::vector<std::string> log;
  // The recorder also handles down, up and click, but the button is nearer to the touch and takes
  // those; it does not take drags, so they reach the panel.
  auto* rec = panel->AddComponent<Recorder>();
  rec->log = &log;
  const int64_t f = Frame() + 1;
  input()
      .Press(AtFrame(f), kOnButton)
      .Move(AtFrame(f + 1), kOnButton + Vector2(5, 0))   // inside the threshold
      .Move(AtFrame(f + 2), kOnButton + Vector2(40, 0))  // drag begins
      .Move(AtFrame(f + 3), kOnButton + Vector2(60, 0))
      .Release(AtFrame(f + 4), kOnButton + Vector2(60, 0));
  StepFrames(5);
  // The move past the threshold gives both begin and the first drag; the next move gives the
  // second, and the release gives end.
  EXPECT_EQ(log, (std::vector<std::string>{"panel:begin", "panel:drag", "panel:drag", "panel:end"}));
  EXPECT_EQ(button->downs, 1);
  EXPECT_EQ(clicks, 0);  // the drag took the press away from the button
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
}

TEST_F(EventSystemTest, EventsBubbleUpToTheNearestHandler) {
  std::vector<std::string> log;
  GameObject* label = Place("label", {0, 0}, {50, 20}, buttonObject);
  // The image makes the label the topmost hit on the point, in front of its button.
  label->AddComponent<Image>();
  auto* rec = panel->AddComponent<Recorder>();
  rec->log = &log;
  input().Tap(Frame() + 1, kOnButton);
  StepFrames(2);
  EXPECT_EQ(button->downs, 1);  // the label has no handler: its parent button takes it
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());  // the panel further up gets nothing
}

TEST_F(EventSystemTest, ToggleValueAndNotification) {
  GameObject* t = Place("toggle", {0, -300}, {100, 100}, panel);
  t->AddComponent<Image>();
  auto* toggle = t->AddComponent<Toggle>();
  GameObject* mark = Place("mark", {0, 0}, {50, 50}, t);
  // The mark is a child lying over the toggle, so the tap further down lands on it and has to
  // bubble up to the toggle.
  toggle->graphic = mark->AddComponent<Image>();
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });

  // Changes the value but leaves the listeners uncalled, which gives the test a known starting
  // state.
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(true);  // no change, no event
  EXPECT_TRUE(changes.empty());
  // The toggle sits 300 below the centre: 960 - 300 = 660.
  input().Tap(Frame() + 1, {540, 660});
  // Far more frames than the tap needs; the rest let the mark fade out completely before its alpha
  // is read.
  StepFrames(20);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(toggle->graphic->canvasRendererColor().a, 0.0f);
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine
