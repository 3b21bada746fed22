// The thumb stick: values in the unit disc, the knob clamped to its radius, release and reset,
// dynamic positioning, and the auto-hide fade.
#include "widgets/joystick/virtual_joystick_widget.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/support/world_test.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Orvane::UI::Widgets::VirtualJoystickWidget;

// Builds a stick by hand and calls its pointer handlers directly, so no event system or raycast
// takes part. Points are given relative to the centre of the content container.
class VirtualJoystickTest : public engine::testing::WorldTest {
 protected:
  // The scope holds back waking until the end of the function, so the references and whatever
  // setup changes are in place before the stick starts. It may be called several times in a test:
  // each call adds another canvas, and stick and group then point to the newest one.
  void Make(std::function<void(VirtualJoystickWidget&)> setup = {}) {
    engine::BuildScope scope(world());
    GameObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* area = world().CreateObject("Joystick", canvas);
    // The large area is what the stick component sits on; the content container and the knob
    // inside it are the parts that move. The tests expect a knob radius of 105 for these sizes, so
    // changing them changes the expected numbers.
    area->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
    GameObject* content = world().CreateObject("Content", area);
    content->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
    group = content->AddComponent<engine::CanvasGroup>();
    GameObject* knob = world().CreateObject("Knob", content);
    knob->AddComponent<engine::RectTransform>()->SetSizeDelta({120, 120});
    stick = area->AddComponent<VirtualJoystickWidget>();
    stick->contentCanvasGroup = group;
    stick->knobImage = knob->AddComponent<engine::Image>();
    // The list belongs to the fixture, so values from sticks made earlier in the same test stay in
    // it until it is cleared.
    stick->OnValueChanged.Add([this](Vector2 v) { reported.push_back(v); });
    if (setup) setup(*stick);
  }
  // The screen point of a local point of the content container (its centre is (0, 0)).
  Vector2 Screen(Vector2 local) const {
    // Goes through the container's current transform. If a press moves the container, the same
    // local point afterwards gives another screen point.
    const auto& content = group->gameObject().transform();
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr,
                                                            content.TransformPoint({local.x, local.y, 0}));
  }
  void Down(Vector2 local) { Send(&VirtualJoystickWidget::OnPointerDown, local); }
  void Drag(Vector2 local) { Send(&VirtualJoystickWidget::OnDrag, local); }
  void Up() { Send(&VirtualJoystickWidget::OnPointerUp, {0, 0}); }
  // The position is converted before the handler runs, so a press on a dynamic stick is measured
  // from where the container was before it jumped. Just the position is set in the event.
  void Send(void (VirtualJoystickWidget::*handler)(engine::PointerEventData&), Vector2 local) {
    engine::PointerEventData e;
    e.position = Screen(local);
    (stick->*handler)(e);
  }
  Vector2 Knob() const { return stick->knobImage->rectTransform().anchoredPosition(); }

  VirtualJoystickWidget* stick = nullptr;
  engine::CanvasGroup* group = nullptr;
  std::vector<Vector2> reported;
};

TEST_F(VirtualJoystickTest, DragValuesStayInTheUnitDisc) {
  Make();
  EXPECT_EQ(stick->knobImage->rectTransform().anchorMin(), Vector2(0.5f, 0.5f))
      << "anchors forced to the centre";
  // The value is the knob's offset divided by the radius of 105: 52.5 gives 0.5. A longer drag is
  // shortened along its own direction: (300, 400) has length 500, so it is scaled by 105 / 500 =
  // 0.21 to (63, 84), value (0.6, 0.8).
  struct Case {
    Vector2 drag, knob, value;
  } cases[] = {
      {{210, 0}, {105, 0}, {1, 0}},
      {{0, 52.5f}, {0, 52.5f}, {0, 0.5f}},
      {{-30, -40}, {-30, -40}, {-30 / 105.0f, -40 / 105.0f}},
      {{300, 400}, {63, 84}, {0.6f, 0.8f}},
  };
  Down({0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
    Drag(c.drag);
    EXPECT_NEAR(Knob().x, c.knob.x, 1e-3f);
    EXPECT_NEAR(Knob().y, c.knob.y, 1e-3f);
    EXPECT_NEAR(stick->Value().x, c.value.x, 1e-5f);
    EXPECT_NEAR(stick->Value().y, c.value.y, 1e-5f);
    EXPECT_EQ(reported.back(), stick->Value());
  }
  // A drag to the exact centre moves the knob but leaves the value of the last case, (0.6, 0.8),
  // and sends no report.
  const size_t before = reported.size();
  Drag({0, 0});
  EXPECT_EQ(Knob(), Vector2(0, 0)) << "the knob goes to the centre";
  EXPECT_EQ(reported.size(), before) << "but nothing is reported";
  EXPECT_NEAR(stick->Value().x, 0.6f, 1e-5f);
}

TEST_F(VirtualJoystickTest, ReleaseRecentresUnlessToldNotTo) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset);
    Make([&](VirtualJoystickWidget& w) { w.resetOnInputUp = reset; });
    // The press alone sets a value, without a drag: 50 / 105, about 0.476. That is what the second
    // round expects to remain after the release.
    Down({50, 0});
    Up();
    if (reset) {
      EXPECT_EQ(stick->Value(), Vector2(0, 0));
      EXPECT_EQ(Knob(), Vector2(0, 0));
      EXPECT_EQ(reported.back(), Vector2(0, 0)) << "the reset is reported";
    } else {
      EXPECT_NEAR(stick->Value().x, 50 / 105.0f, 1e-5f);
      EXPECT_EQ(Knob(), Vector2(50, 0));
    }
    // Emptied so that the next stick's reports don't follow this one's in the list.
    reported.clear();
  }
}

TEST_F(VirtualJoystickTest, DynamicStickJumpsUnderThePressAndFadesAfterRelease) {
  // Other settings keep their defaults, so the times below also depend on the default delay and
  // fade.
  Make([](VirtualJoystickWidget& w) { w.useDynamicPositioning = true; });
  Step();
  EXPECT_EQ(group->alpha(), 1.0f) << "visible until the first press";
  Down({200, -100});
  EXPECT_NEAR(group->GetComponent<engine::RectTransform>()->anchoredPosition().x, 200, 1e-3f);
  EXPECT_NEAR(group->GetComponent<engine::RectTransform>()->anchoredPosition().y, -100, 1e-3f);
  EXPECT_EQ(Knob(), Vector2(0, 0)) << "the press is the new centre";
  Step();
  Up();
  // Seconds since the release and the opacity expected then. The numbers fit a wait of 0.25 and an
  // even fade over 0.75 seconds: at 0.625 the fade has run for 0.375, which is half.
  struct Phase {
    double after;
    float alpha;
  } phases[] = {{0.2, 1.0f}, {0.625, 0.5f}, {1.0, 0.0f}, {2.0, 0.0f}};
  const double released = engine::Time::GameTime();
  // Times count from the release, not from the previous phase, so each phase continues where the
  // last one stopped. With steps of 1/64 second, 0.625 is reached in exactly 40 steps, while 0.2
  // is passed at the 13th, at about 0.203.
  for (const Phase& p : phases) {
    while (engine::Time::GameTime() < released + p.after - 1e-9) Step(1.0 / 64.0);
    EXPECT_NEAR(group->alpha(), p.alpha, 0.02f) << p.after;
  }
  // Pressed while fully faded out, so one frame has to bring the opacity from 0 to 1 without a
  // fade in.
  Down({0, 0});
  Step();
  EXPECT_EQ(group->alpha(), 1.0f) << "a press shows it at once";
}

TEST_F(VirtualJoystickTest, AutoHideEdgeCases) {
  struct Case {
    const char* name;
    bool waitInitial;
    float fade;
    bool pressFirst;
    float alphaAfterOneSecond;
  } cases[] = {
      {"not waiting for the first press: hidden from the start", false, 0.75f, false, 0.0f},
      {"zero fade: gone once the delay has passed", true, 0.0f, true, 0.0f},
      {"static stick: never hides", true, 0.75f, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make([&](VirtualJoystickWidget& w) {
      // The static case is recognised by its name, so renaming it in the table means changing this
      // text as well; otherwise it would run as a dynamic stick.
      w.useDynamicPositioning = std::string_view(c.name) != "static stick: never hides";
      w.autoHideWaitInitialInput = c.waitInitial;
      w.autoHideFadeDuration = c.fade;
    });
    // Press and release both happen before the first frame is stepped, so hiding can begin from
    // the very start of the run.
    if (c.pressFirst) {
      Down({0, 0});
      Up();
    }
    Step();
    // The fade time of this case is 0.75 seconds, yet the stick must already be invisible: it
    // starts hidden and doesn't fade out.
    if (!c.waitInitial) {
      EXPECT_EQ(group->alpha(), 0.0f) << "invisible on the first frame";
    }
    RunSeconds(1.0);
    EXPECT_EQ(group->alpha(), c.alphaAfterOneSecond);
    // The next case builds its stick in the same world, so this one is switched off first.
    stick->gameObject().SetActive(false);
  }
}

}  // namespace
