// The widget gallery: a page per family from the table, switched by keys and arrows, and buttons
// on each page that drive its widgets.
#include "widgets/gallery/widget_gallery.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"
#include "widgets/countdown/countdown_clock_widget.h"
#include "widgets/countdown/countdown_image_widget.h"
#include "widgets/countdown/countdown_real_clock_widget.h"
#include "widgets/countdown/countdown_text_widget.h"
#include "widgets/gallery/gallery_pages.h"
#include "widgets/gallery/gallery_scene.h"
#include "widgets/images/sliced_filled_image.h"
#include "widgets/progress/generic_progress_bar.h"
#include "widgets/progress/unlock_progress_widget.h"
#include "widgets/rows/stage_progress_widget.h"
#include "widgets/rows/star_progress_widget.h"
#include "widgets/widget_shaders.h"
#include "widgets/widget_templates.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;
using engine::KeyCode;
using engine::testing::AtFrame;

// Loads the gallery without a way back and runs one frame, so each test starts from a gallery that
// has been stepped once. root and gallery belong to that first load; a test that loads the scene
// again has to look its objects up anew.
class WidgetGalleryTest : public engine::testing::WorldTest {
 public:
  void SetUp() override {
    RegisterWidgetTemplates();
    LoadGalleryScene(world());
    root = world().activeScene().Find("WidgetGallery");
    ASSERT_NE(root, nullptr);
    gallery = root->GetComponent<WidgetGallery>();
    Step();
  }
  // The index is the page's position in the gallery's list, which the first test compares in size
  // with the table. There is no range check.
  GameObject& Page(int i) { return *gallery->pages[size_t(i)].root; }
  // Presses the named button of the page shown.
  void Press(const char* name) {
    // The search starts at the page shown, not at the gallery's root, so ShowPage has to come
    // before Press. The ASSERT below leaves this helper, not the test that called it.
    GameObject* object = Page(gallery->currentPage()).FindInChildren(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::Button>()->Press();
  }
  template <class T>
  T& Widget(int page) {
    // Takes one widget of the type from the page. The check is an EXPECT because an ASSERT can't
    // be used in a function that returns a value.
    T* widget = Page(page).GetComponentInChildren<T>(true);
    EXPECT_NE(widget, nullptr);
    return *widget;
  }

  GameObject* root = nullptr;
  WidgetGallery* gallery = nullptr;
};

TEST_F(WidgetGalleryTest, OnePagePerFamilySwitchedByKeysAndArrows) {
  // Titles and page count are read from the table, so a new page needs no change here. The minimum
  // of four matters to the next test, whose cases name pages 0 to 3.
  const auto table = GalleryPages();
  ASSERT_EQ(gallery->pages.size(), table.size());
  ASSERT_GE(table.size(), 4u);
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u) << "every page built cleanly";
  // Counts the page roots that are switched on, then returns the index the gallery reports, so
  // each use checks that exactly one page is active.
  auto shown = [&] {
    int active = 0;
    for (size_t i = 0; i < gallery->pages.size(); ++i) active += Page(int(i)).activeSelf();
    EXPECT_EQ(active, 1) << "one page at a time";
    return gallery->currentPage();
  };
  EXPECT_EQ(shown(), 0);
  EXPECT_EQ(gallery->titleText->text(), table[0].title);
  EXPECT_EQ(gallery->counterText->text(), "1 / " + std::to_string(table.size()));

  // The keys are queued ahead for numbered frames. Step runs f+1 (right, to page 1), the next two
  // frames reach f+3 (left, to page 0), and two more reach f+5 (left again, to the last page). The
  // release at f+4 lets the second left arrow count as a new press.
  const int64_t f = engine::Time::FrameCount();
  input().KeyDown(AtFrame(f + 1), KeyCode::RightArrow).KeyUp(AtFrame(f + 2), KeyCode::RightArrow);
  input().KeyDown(AtFrame(f + 3), KeyCode::LeftArrow).KeyUp(AtFrame(f + 4), KeyCode::LeftArrow);
  input().KeyDown(AtFrame(f + 5), KeyCode::LeftArrow).KeyUp(AtFrame(f + 6), KeyCode::LeftArrow);
  Step();
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(gallery->titleText->text(), table[1].title);
  StepFrames(2);
  EXPECT_EQ(shown(), 0);
  StepFrames(2);
  EXPECT_EQ(shown(), int(table.size()) - 1) << "wraps round to the last page";

  // No frame is stepped after these presses: the button switches the page at once. From the last
  // page right wraps to 0, and left wraps back again.
  root->FindInChildren("ArrowRight")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(shown(), 0);
  root->FindInChildren("ArrowLeft")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(shown(), int(table.size()) - 1);
}

TEST_F(WidgetGalleryTest, ButtonsDriveTheWidgetsOfTheirPage) {
  // One button press: the page to show, the button's object name, the time to run after the press,
  // and what must then hold.
  struct Case {
    int page;
    const char* button;
    double after;  // seconds
    // The check receives the fixture as an argument, so the lambdas in the table need no capture.
    std::function<void(WidgetGalleryTest&)> check;
  } cases[] = {
      {0, "Start10sButton", 0.5,
       [](WidgetGalleryTest& t) {
         auto& clock = t.Widget<CountdownClockWidget>(0);
         EXPECT_TRUE(clock.IsCountdownActive());
         EXPECT_EQ(clock.DurationInSeconds(), 10.0f);
       }},
      {0, "Start75sButton", 0.5,
       [](WidgetGalleryTest& t) { EXPECT_TRUE(t.Widget<CountdownTextWidget>(0).IsCountdownActive()); }},
      {0, "NexthourButton", 0.1,
       [](WidgetGalleryTest& t) {
         // The checks use the period and the minute of the end time, so they need not know the
         // time at which the test runs.
         auto& real = t.Widget<CountdownRealClockWidget>(0);
         EXPECT_TRUE(real.IsCountdownActive());
         EXPECT_EQ(real.TimePeriod(), engine::TimeSpan::FromHours(1));
         EXPECT_EQ(real.EndTime().Minute(), 0) << "the top of the next hour";
       }},
      {0, "321GOButton", 0.1,
       [](WidgetGalleryTest& t) { EXPECT_TRUE(t.Widget<CountdownImageWidget>(0).IsCountingDown()); }},
      {1, "Set75Button", 0.0,
       [](WidgetGalleryTest& t) { EXPECT_FLOAT_EQ(t.Widget<GenericProgressBar>(1).FillAmount(), 0.75f); }},
      {1, "FillButton", 3.0,
       [](WidgetGalleryTest& t) { EXPECT_FLOAT_EQ(t.Widget<GenericProgressBar>(1).FillAmount(), 1.0f); }},
      {1, "25Button", 1.0,
       [](WidgetGalleryTest& t) { EXPECT_FLOAT_EQ(t.Widget<UnlockProgressWidget>(1).FillAmount(), 0.5f); }},
      {2, "5Button", 0.0,
       [](WidgetGalleryTest& t) { EXPECT_FLOAT_EQ(t.Widget<SlicedFilledImage>(2).fillAmount(), 0.05f); }},
      {2, "Sweep0to1Button", 1.0,
       [](WidgetGalleryTest& t) {
         // The sweep is sampled part of the way through, so a band around the middle is checked
         // and not an exact value.
         const float fill = t.Widget<SlicedFilledImage>(2).fillAmount();
         EXPECT_GT(fill, 0.3f);
         EXPECT_LT(fill, 0.7f);
       }},
      {3, "PassstageButton", 1.0,
       [](WidgetGalleryTest& t) { EXPECT_EQ(t.Widget<StageProgressWidget>(3).ActiveItemIndex(), 2); }},
      {3, "Play3Button", 3.0,
       [](WidgetGalleryTest& t) {
         // Each star has to be full, not just the last, and at exactly 1.
         for (const auto& star : t.Widget<StarProgressWidget>(3).starItems)
           EXPECT_EQ(star.fillImage->fillAmount(), 1.0f);
       }},
  };
  // All cases run in table order on one gallery, so a case starts from what the earlier ones left:
  // FillButton is pressed on a page where Set75Button has already been used. A case with a time of
  // 0 is checked straight after the press.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    gallery->ShowPage(c.page);
    Press(c.button);
    RunSeconds(c.after);
    c.check(*this);
  }
  // Counted once at the end, so an error logged by any of the cases fails the test.
  EXPECT_EQ(log().Count(engine::LogType::Error), 0u);
}

TEST_F(WidgetGalleryTest, AGalleryWithSomewhereToReturnToLeavesByItsButtonOrEscapeOnce) {
  EXPECT_EQ(root->FindInChildren("BackButton"), nullptr) << "opened on its own: no way out is shown";
  // Both the press and the release fall within the two frames stepped, so the key is up again
  // before the loop below queues its own Escape.
  const int64_t f = engine::Time::FrameCount();
  input().KeyDown(AtFrame(f + 1), KeyCode::Escape).KeyUp(AtFrame(f + 2), KeyCode::Escape);
  StepFrames(2);
  EXPECT_EQ(world().activeScene().Find("WidgetGallery"), root) << "Escape leaves nothing";

  // Both ways out are tried, each on a newly loaded gallery that is given a callback for leaving.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Escape" : "the back button");
    int left = 0;
    LoadGalleryScene(world(), [&left] { ++left; });
    Step();
    // Looked up again because root still points to the gallery from SetUp.
    GameObject* shown = world().activeScene().Find("WidgetGallery");
    ASSERT_NE(shown, nullptr);
    GameObject* back = shown->FindInChildren("BackButton");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->activeInHierarchy()) << "in the header, whatever the page";
    if (byKey) {
      const int64_t now = engine::Time::FrameCount();
      input().KeyDown(AtFrame(now + 1), KeyCode::Escape).KeyUp(AtFrame(now + 2), KeyCode::Escape);
      StepFrames(2);
    } else {
      back->GetComponent<engine::Button>()->Press();
    }
    EXPECT_EQ(left, 1);
    // The callback here just counts and loads no other scene, so the button still exists and can
    // be pressed again. In the Escape round this also shows that key and button share the same
    // limit of one.
    back->GetComponent<engine::Button>()->Press();  // a second press while the scene is replaced
    EXPECT_EQ(left, 1) << "the gallery is left once";
  }
}

}  // namespace
