// The gallery pages of the hint, button, feedback, mesh-effect, joystick and currency families:
// their buttons drive their widgets, and the joystick page plays by a dragged pointer.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"
#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/rewarded_button.h"
#include "widgets/buttons/upgrade_button.h"
#include "widgets/currency/currency_hud_widget.h"
#include "widgets/effects/gradient_color_image.h"
#include "widgets/effects/shiny_effect_for_ugui.h"
#include "widgets/effects/ui_outline.h"
#include "widgets/feedback/animated_text_widget.h"
#include "widgets/feedback/japanese_sun_pop.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/gallery/gallery_scene.h"
#include "widgets/gallery/widget_gallery.h"
#include "widgets/joystick/virtual_joystick_widget.h"
#include "widgets/tutorial/tutorial_swipe_widget.h"
#include "widgets/tutorial/tutorial_widget.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;
using engine::testing::AtFrame;

// Works on the real gallery scene: Show turns to a page, and Page, Press and Widget then act on
// that page alone. The members are public because the checks in the button table are lambdas that
// reach them through a reference to this class, which protected access from the generated test
// class would not allow.
class GalleryFamilyPagesTest : public engine::testing::WorldTest {
 public:
  void SetUp() override {
    LoadGalleryScene(world());
    gallery = world().activeScene().Find("WidgetGallery")->GetComponent<WidgetGallery>();
    // One frame, so the gallery has run its first update before a test turns the page.
    Step();
  }
  // Finds the page by its exact title. FAIL() returns from this function only, so after a wrong
  // title the test goes on with the page shown before.
  void Show(std::string_view title) {
    for (size_t i = 0; i < gallery->pages.size(); ++i)
      if (gallery->pages[i].title == title) {
        gallery->ShowPage(int(i));
        return;
      }
    FAIL() << "no page " << title;
  }
  GameObject& Page() { return *gallery->pages[size_t(gallery->currentPage())].root; }
  // Searches below the current page, so Show has to come first and a button of the same name
  // elsewhere is not touched. The button is pressed directly, without a pointer event.
  void Press(const char* name) {
    GameObject* object = Page().FindInChildren(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
  }
  // The argument true takes in inactive objects, which the check after HideallButton needs to find
  // its hidden widget. The check is an EXPECT because gtest's ASSERT can't be used in a function
  // that returns a value.
  template <class T>
  T& Widget() {
    T* widget = Page().GetComponentInChildren<T>(true);
    EXPECT_NE(widget, nullptr);
    return *widget;
  }
  engine::Vector2 ScreenOf(const GameObject& object) {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, object.transform().position());
  }

  WidgetGallery* gallery = nullptr;
};

// The cases share one scene and run in this order, so each starts from what the earlier ones left:
// ShowallButton brings back what HideallButton hid, and Set0Button clears the amount that
// 100Button raised.
TEST_F(GalleryFamilyPagesTest, ButtonsDriveTheWidgetsOfTheirPage) {
  struct Case {
    const char* page;
    const char* button;
    // Seconds between the press and the check. 0 is for effects that must show at once; the others
    // stop at a chosen moment of an animation.
    double after;
    std::function<void(GalleryFamilyPagesTest&)> check;
  } cases[] = {
      {"Gesture hints", "Turn45Button", 0.1,
       [](GalleryFamilyPagesTest& t) { EXPECT_EQ(t.Widget<TutorialSwipeWidget>().swipeAngle, 45.0f); }},
      {"Gesture hints", "HideallButton", 0.1,
       [](GalleryFamilyPagesTest& t) {
         EXPECT_FALSE(t.Widget<TutorialSwipeWidget>().gameObject().activeSelf());
       }},
      {"Gesture hints", "ShowallButton", 0.1,
       [](GalleryFamilyPagesTest& t) {
         EXPECT_TRUE(t.Widget<TutorialSwipeWidget>().tutorialSequence().IsPlaying());
       }},
      {"Buttons and toggles", "DisableButton", 0.1,
       [](GalleryFamilyPagesTest& t) {
         EXPECT_EQ(t.Widget<RewardedButton>().GetComponent<ShinyEffectForUGUI>()->location(), 0.0f);
       }},
      {"Buttons and toggles", "ShowofferButton", 1.5,
       [](GalleryFamilyPagesTest& t) {
         // Caught in the middle of its fade: partly visible after 1.5 s and not yet open to
         // clicks.
         const auto* group = t.Widget<NoThanksButton>().parentCanvasGroup.get();
         EXPECT_GT(group->alpha(), 0.3f);
         EXPECT_LT(group->alpha(), 0.7f);
         EXPECT_FALSE(group->interactable());
       }},
      {"Buttons and toggles", "Pricex2Button", 0.0,
       [](GalleryFamilyPagesTest& t) { EXPECT_EQ(t.Widget<UpgradeButton>().currencyText->text(), "500"); }},
      {"Buttons and toggles", "LockButton", 0.0,
       [](GalleryFamilyPagesTest& t) { EXPECT_FALSE(t.Widget<UpgradeButton>().button->interactable()); }},
      {"Feedback effects", "PopButton", 0.1,
       [](GalleryFamilyPagesTest& t) {
         // The pop starts from a scale close to 0, so 0.2 after a tenth of a second shows it under
         // way.
         EXPECT_GT(t.Widget<JapaneseSunPop>().transform().localScale().x, 0.2f);
       }},
      {"Feedback effects", "RestartButton", 0.15,
       [](GalleryFamilyPagesTest& t) { EXPECT_EQ(t.Widget<AnimatedTextWidget>().textMesh->text(), "H"); }},
      {"Mesh effects", "RightButton", 0.0,
       [](GalleryFamilyPagesTest& t) {
         EXPECT_NEAR(t.Widget<GradientColorImage>().foreColorPosition, 0.4f, 1e-5f);
       }},
      {"Mesh effects", "Play1sButton", 0.5,
       [](GalleryFamilyPagesTest& t) {
         // Half of the one-second sweep, with room for the frame the check lands on.
         EXPECT_NEAR(t.Widget<ShinyEffectForUGUI>().location(), 0.5f, 0.05f);
       }},
      {"Mesh effects", "OutlineButton", 0.0,
       [](GalleryFamilyPagesTest& t) { EXPECT_FALSE(t.Widget<UIOutline>().enabled()); }},
      {"Currency HUD", "100Button", 3.0,
       [](GalleryFamilyPagesTest& t) { EXPECT_EQ(t.Widget<CurrencyHudWidget>().CurrencyAmount(), 220); }},
      {"Currency HUD", "Set0Button", 0.0,
       [](GalleryFamilyPagesTest& t) { EXPECT_EQ(t.Widget<CurrencyHudWidget>().CurrencyAmount(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Show(c.page);
    Press(c.button);
    RunSeconds(c.after);
    c.check(*this);
  }
  // Counted once for the whole run, so a message logged on any of the pages fails the test, even
  // if its own check passed.
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
  EXPECT_EQ(log().Count(engine::LogType::Warning), 0u) << "every template read cleanly";
}

// Feeds booked pointer events to the page and compares both the widget's value and the label that
// the page writes from it.
TEST_F(GalleryFamilyPagesTest, JoystickPagePlaysByDraggingThePointer) {
  Show("Virtual joystick");
  auto& stick = Widget<VirtualJoystickWidget>();
  const engine::Text* value = nullptr;
  // The label is picked by the start of its text, since that is what sets it apart from the page's
  // other texts.
  for (auto* text : Page().GetComponentsInChildren<engine::Text>())
    if (text->text().starts_with("Value")) value = text;
  ASSERT_NE(value, nullptr);
  // The press lands away from the widget's middle. The values below depend only on the movement
  // from this point, so the stick must centre itself where it is touched.
  const engine::Vector2 press = ScreenOf(stick.gameObject()) + engine::Vector2(-200, 100);
  const int64_t f = engine::Time::FrameCount();
  input().Press(AtFrame(f + 1), press);
  // (30, 40) is 50 units long, and 50 / 105 is about 0.48 of the way to the edge.
  input().Move(AtFrame(f + 5), press + engine::Vector2(30, 40));    // half way out, up and right
  input().Move(AtFrame(f + 10), press + engine::Vector2(-600, 0));  // far past the radius
  // Ends on frame f + 6, after the first move and before the second; the five frames further down
  // take in the one at f + 10.
  StepFrames(6);
  EXPECT_NEAR(stick.Value().x, 30 / 105.0f, 0.02f);
  EXPECT_NEAR(stick.Value().y, 40 / 105.0f, 0.02f);
  EXPECT_EQ(value->text(), fmt::format("Value ({:.2f}, {:.2f})", stick.Value().x, stick.Value().y));
  StepFrames(5);
  // 600 / 105 would be about 5.7; the length is cut to 1 and the direction kept.
  EXPECT_NEAR(stick.Value().x, -1.0f, 1e-4f) << "clamped to the unit disc";
  EXPECT_EQ(value->text(), "Value (-1.00, 0.00)");
  const auto* group = stick.contentCanvasGroup.get();
  EXPECT_EQ(group->alpha(), 1.0f);
  // Counted from the present frame, as the steps above have moved past the ones booked from f.
  input().Release(AtFrame(engine::Time::FrameCount() + 1), press + engine::Vector2(-600, 0));
  StepFrames(2);
  EXPECT_EQ(value->text(), "Value (0.00, 0.00)") << "recentred on release";
  // Two waits, one inside the hide delay and one beyond the delay and the fade together.
  RunSeconds(0.2);
  EXPECT_EQ(group->alpha(), 1.0f) << "visible for the delay";
  RunSeconds(1.0);
  EXPECT_EQ(group->alpha(), 0.0f) << "then hidden as authored";
}

// Order in the canvas list is order of painting, so a coin lies over the button when its index is
// the higher one.
TEST_F(GalleryFamilyPagesTest, CurrencyCoinsAreDrawnOverTheButtonsTheyBurstFrom) {
  Show("Currency HUD");
  Press("100Button");
  // Short enough for the whole burst to be in flight; later the coins would begin to be gone.
  RunSeconds(0.1);
  std::vector<engine::Graphic*> order;
  Page().GetComponentInParent<engine::Canvas>()->GetGraphicsInDrawOrder(order);
  // Gives the graphic's index in the draw order.
  const auto at = [&](const engine::Graphic* g) {
    return std::find(order.begin(), order.end(), g) - order.begin();
  };
  const auto button = at(Page().FindInChildren("100Button")->GetComponent<engine::Image>());
  int coins = 0;
  for (const engine::Graphic* g : order)
    if (g->gameObject().name() == "CurrencyHudParticle") {
      ++coins;
      EXPECT_GT(at(g), button);
    }
  // Without this count the check inside the loop would also pass with no coins at all.
  EXPECT_EQ(coins, Widget<CurrencyHudWidget>().groupParticleCount) << "the burst's coins are all on screen";
}

}  // namespace
