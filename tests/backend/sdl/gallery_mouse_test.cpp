// The widget gallery played with the mouse in a real (offscreen) window: SDL mouse events through
// the desktop backend drive the joystick page's stick and its printed value.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/source_tree.h"
#include "tests/support/world_harness.h"
#include "widgets/gallery/gallery_scene.h"
#include "widgets/gallery/widget_gallery.h"
#include "widgets/joystick/virtual_joystick_widget.h"

namespace engine {
namespace {

using Orvane::UI::Widgets::VirtualJoystickWidget;
using Orvane::UI::Widgets::WidgetGallery;

// Input takes the same way as in a running window: events go into SDL's queue, the backend reads
// them, and the next world step hands them to the widgets.
class GalleryMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    Resources::SetRoot(testing::AssetsDir());
    backend->Attach(harness.world());
    Orvane::UI::Widgets::LoadGalleryScene(harness.world());
    harness.Step();
  }
  // Pushes the events, lets the backend read them and runs a frame.
  void Frame(std::initializer_list<SDL_Event> events = {}) {
    // The list's elements are const and SDL_PushEvent takes a pointer to non-const, hence the
    // copy; SDL copies the event into its queue. Pushing must come before polling, and polling
    // before the step, or the input would arrive a frame late. An empty list simply runs a frame.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    backend->PollEvents();
    harness.Step();
  }
  // A mouse event at a point of the window's pixels (y up), in SDL's window coordinates.
  SDL_Event Mouse(Uint32 type, Vector2 pixels) const {
    // SDL_Event is a union, so the position must go into the member that matches the type; the
    // other fields stay zero.
    SDL_Event e{};
    e.type = type;
    // SDL counts y down from the top, so in a window 960 pixels high a point at y 100 becomes 860.
    // The casts drop fractions of a pixel, which is why the stick's value is compared with a
    // tolerance.
    const int x = static_cast<int>(pixels.x), y = backend->pixelHeight() - static_cast<int>(pixels.y);
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }

  // Outlives harness, because members are destroyed in reverse order, so the attached world goes
  // before its window.
  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
};

TEST_F(GalleryMouseTest, JoystickPageFollowsTheDraggedMouse) {
  GameObject* galleryObject = harness.world().activeScene().Find("WidgetGallery");
  ASSERT_NE(galleryObject, nullptr);
  auto* gallery = galleryObject->GetComponent<WidgetGallery>();
  int page = -1;
  // Looking the page up by title keeps the test working when pages are reordered; -1 stays if
  // there is none.
  for (size_t i = 0; i < gallery->pages.size(); ++i)
    if (gallery->pages[i].title == "Virtual joystick") page = static_cast<int>(i);
  ASSERT_GE(page, 0);
  gallery->ShowPage(page);
  Frame();
  GameObject& root = *gallery->pages[size_t(page)].root;
  auto* stick = root.GetComponentInChildren<VirtualJoystickWidget>();
  ASSERT_NE(stick, nullptr);
  const Text* value = nullptr;
  for (const Text* text : root.GetComponentsInChildren<Text>())
    if (text->text().starts_with("Value")) value = text;
  ASSERT_NE(value, nullptr);

  // The knob's reach in window pixels: its authored radius at the canvas's scale.
  const Vector2 centre = RectTransformUtility::WorldToScreenPoint(nullptr, stick->transform().position());
  // Projects the stick's centre and a point one scaled radius to its right, and takes the
  // difference in x as the reach in pixels.
  const float reach = RectTransformUtility::WorldToScreenPoint(
                          nullptr, stick->transform().position() + stick->transform().lossyScale().x *
                                                                       Vector3(stick->knobMoveRadius, 0, 0))
                          .x -
                      centre.x;
  // The drags below are multiples of the reach, so a reach near zero would make them meaningless.
  ASSERT_GT(reach, 10.0f);
  // Pressed away from the centre on purpose: the values expected below are measured from the press
  // point, not from the middle of the stick.
  const Vector2 press = centre + Vector2(-100, 40);
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, press)});
  // (0.3, 0.4) has length 0.5, inside the unit disc, so it comes through unclamped.
  Frame({Mouse(SDL_MOUSEMOTION, press + Vector2(0.3f, 0.4f) * reach)});
  EXPECT_NEAR(stick->Value().x, 0.3f, 0.04f);
  EXPECT_NEAR(stick->Value().y, 0.4f, 0.04f);
  EXPECT_EQ(value->text(), fmt::format("Value ({:.2f}, {:.2f})", stick->Value().x, stick->Value().y));
  // Three reaches straight down have length 3, which is cut to 1 with the direction kept.
  Frame({Mouse(SDL_MOUSEMOTION, press + Vector2(0, -3) * reach)});
  EXPECT_EQ(value->text(), "Value (0.00, -1.00)") << "clamped to the unit disc";
  Frame({Mouse(SDL_MOUSEBUTTONUP, press + Vector2(0, -3) * reach)});
  Frame();
  EXPECT_EQ(value->text(), "Value (0.00, 0.00)") << "recentred on release";
  // The fade takes time, so the world runs on for 1.5 s before the alpha must be exactly 0.
  harness.RunSeconds(1.5);
  EXPECT_EQ(stick->contentCanvasGroup->alpha(), 0.0f) << "hidden after the release, as authored";
}

}  // namespace
}  // namespace engine
