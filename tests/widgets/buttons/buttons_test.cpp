// The press-in buttons and toggles, the late decline link, the rewarded button's shine and the
// upgrade button's price and disabled look.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/support/world_test.h"
#include "widgets/buttons/generic_button.h"
#include "widgets/buttons/generic_toggle.h"
#include "widgets/buttons/image_toggle.h"
#include "widgets/buttons/no_thanks_button.h"
#include "widgets/buttons/rewarded_button.h"
#include "widgets/buttons/upgrade_button.h"
#include "widgets/effects/shiny_effect_for_ugui.h"

namespace {

using namespace Orvane::UI::Widgets;
using engine::GameObject;
using engine::SelectionState;

// Drives the button and toggle widgets through frames of a test world and checks the scale,
// sprite, opacity or text each one shows. Controls are built inside a BuildScope so that their
// fields are set before they wake, then Press, Release or a click event is passed straight to the
// control's pointer handlers. The result is read after Step, StepFrames or RunSeconds where it
// depends on time, and at once where the widget must react within the call. The sprites are
// compared by pointer, so the names serve the reader.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name) {
  auto texture = std::make_shared<engine::Texture>(name, 4, 4);
  return engine::Sprite::Create(texture, {0, 0, 4, 4});
}

// Table loops call Make once per case and do not destroy the earlier control, so several controls
// can stand under the one canvas. Each check must therefore go through the pointer of its own
// case.
class ButtonsTest : public engine::testing::WorldTest {
 protected:
  void SetUp() override {
    canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
  }
  // An object with an image showing the normal sprite, then the control, wired before it wakes.
  template <class T>
  T* Make(std::shared_ptr<engine::Sprite> disabled = nullptr,
          std::shared_ptr<engine::Sprite> selected = nullptr) {
    engine::BuildScope scope(world());
    GameObject* object = world().CreateObject("Control", canvas);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 80});
    // A scale other than 1 tells a press that multiplies the original scale from one that
    // overwrites it: a factor of 0.92 has to show as 1.84.
    object->transform().SetLocalScale({2, 2, 2});
    // The sprite is in place before the control wakes, because later checks expect it back as the
    // enabled look and as the off look of a toggle.
    object->AddComponent<engine::Image>()->SetSprite(normal);
    T* control = object->AddComponent<T>();
    control->spriteState.disabledSprite = disabled;
    control->spriteState.selectedSprite = selected;
    return control;
  }
  static void Press(engine::Selectable& s) {
    engine::PointerEventData e;
    s.OnPointerDown(e);
  }
  static void Release(engine::Selectable& s) {
    engine::PointerEventData e;
    s.OnPointerUp(e);
  }

  GameObject* canvas = nullptr;
  // Inside Make the parameters disabled and selected hide these members, so a call without
  // arguments wires null sprites, not these.
  std::shared_ptr<engine::Sprite> normal = MakeSprite("normal"), disabled = MakeSprite("disabled"),
                                  selected = MakeSprite("selected");
};

// The three cases fit a step that closes 20 times the frame time of the remaining gap, capped at
// the whole gap. At 60 fps that is a third, so 1 goes to about 0.9733; at 20 fps it is exactly the
// whole, and at 10 fps the cap keeps 0.92 from being overshot.
TEST_F(ButtonsTest, PressScaleApproachesExponentiallyAndJumpsOnSlowFrames) {
  struct Case {
    double fps;
    float afterOneFrame;  // the factor one frame after the press
  } cases[] = {{60, 1.0f + (0.92f - 1.0f) / 3.0f}, {20, 0.92f}, {10, 0.92f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    auto* button = Make<GenericButton>();
    Step(1.0 / c.fps);
    Press(*button);
    EXPECT_EQ(button->targetScaleFactor(), GenericButton::PressScaleFactor);
    EXPECT_EQ(button->currentScaleFactor(), 1.0f) << "a press report is not instant";
    Step(1.0 / c.fps);
    EXPECT_NEAR(button->currentScaleFactor(), c.afterOneFrame, 1e-5f);
    EXPECT_NEAR(button->transform().localScale().x, 2.0f * c.afterOneFrame, 1e-5f) << "of the original scale";
    Release(*button);
    // At 60 fps each frame leaves two thirds of the gap, so after 60 frames what remains is far
    // below the tolerance.
    StepFrames(60, c.fps);
    EXPECT_NEAR(button->currentScaleFactor(), 1.0f, 1e-4f);
  }
}

// Disabling replaces the image's own sprite. With no disabled sprite configured the normal one has
// to stay, since assigning the null would blank the image.
TEST_F(ButtonsTest, DisabledSpriteShowsOnlyWhenConfigured) {
  struct Case {
    const char* name;
    std::shared_ptr<engine::Sprite> disabledSprite;
    bool toggle;
  } cases[] = {{"button with a disabled sprite", disabled, false},
               {"button without one", nullptr, false},
               {"toggle with a disabled sprite", disabled, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two pointer types need a common type in the conditional, so one branch is cast to the
    // base and the other converts to it.
    engine::Selectable* control =
        c.toggle ? static_cast<engine::Selectable*>(Make<GenericToggle>(c.disabledSprite))
                 : Make<GenericButton>(c.disabledSprite);
    control->SetInteractable(false);
    EXPECT_EQ(control->image()->sprite(), c.disabledSprite ? c.disabledSprite : normal);
    EXPECT_EQ(control->image()->overrideSprite(), nullptr) << "the engine's sprite swap is not used";
    control->SetInteractable(true);
    EXPECT_EQ(control->image()->sprite(), normal);
  }
}

// The disabled look wins over the on look, yet the value survives underneath: the toggle goes
// selected, disabled, selected again, and then normal once it is switched off.
TEST_F(ButtonsTest, ImageToggleShowsTheSpriteOfItsValue) {
  auto* toggle = Make<ImageToggle>(disabled, selected);
  std::vector<std::shared_ptr<engine::Sprite>> seenAtChange;
  // Sampling the sprite inside the event checks order and count together. The first click records
  // selected, the last records normal, and the click made while disabled must add no entry.
  toggle->onValueChanged.Add([&](bool) { seenAtChange.push_back(toggle->image()->sprite()); });
  engine::PointerEventData click;
  toggle->OnPointerClick(click);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(toggle->image()->sprite(), selected);
  toggle->SetInteractable(false);
  EXPECT_EQ(toggle->image()->sprite(), disabled);
  toggle->OnPointerClick(click);
  EXPECT_TRUE(toggle->isOn()) << "a disabled toggle ignores clicks";
  toggle->SetInteractable(true);
  EXPECT_EQ(toggle->image()->sprite(), selected);
  toggle->OnPointerClick(click);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(toggle->image()->sprite(), normal) << "the off sprite it was created with";
  EXPECT_EQ(seenAtChange, (std::vector<std::shared_ptr<engine::Sprite>>{selected, normal}))
      << "the sprite changes before the change event";
}

// The delay is left at its default, and the table fits one second of it before the fade: at 1.5 s
// a one-second fade is half done. Interactable turns true with full opacity, so a half-visible
// button cannot be pressed.
TEST_F(ButtonsTest, NoThanksFadesInLateAndIsPressableOnlyWhenWhole) {
  struct Case {
    const char* name;
    float duration;
    bool onEnable;
    // Opacity and interactable at 0.5 s, 1.5 s, 2.5 s after showing.
    float alpha[3];
    bool interactable[3];
  } cases[] = {
      {"defaults, on enable", 1.0f, true, {0.0f, 0.5f, 1.0f}, {false, false, true}},
      {"never played", 1.0f, false, {0.0f, 0.0f, 0.0f}, {false, false, false}},
      {"zero duration, never played", 0.0f, false, {1.0f, 1.0f, 1.0f}, {true, true, true}},
      {"zero duration, on enable", 0.0f, true, {0.0f, 1.0f, 1.0f}, {false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NoThanksButton* button = nullptr;
    engine::CanvasGroup* group = nullptr;
    {
      // The flag for fading on enable has to be set before the object wakes, so all the wiring
      // stays inside this scope.
      engine::BuildScope scope(world());
      GameObject* object = world().CreateObject("NoThanks", canvas);
      group = object->AddComponent<engine::CanvasGroup>();
      button = object->AddComponent<NoThanksButton>();
      button->parentCanvasGroup = group;
      button->fadeInDuration = c.duration;
      button->playFadeInOnEnable = c.onEnable;
    }
    for (int i = 0; i < 3; ++i) {
      // The waits add up to 0.5, 1.5 and 2.5 s. At 100 fps a one-second fade moves 0.01 per frame,
      // so the tolerance below allows for two frames.
      RunSeconds(i == 0 ? 0.5 : 1.0, 100);
      EXPECT_NEAR(group->alpha(), c.alpha[i], 0.02f) << i;
      EXPECT_EQ(group->interactable(), c.interactable[i]) << i;
    }
  }
}

// A sweep takes the location from 0 to 1 in two seconds, which is 0.125 for each quarter-second
// frame.
TEST_F(ButtonsTest, RewardedShineSweepsEveryTwoSecondsAndRestsWhileDisabled) {
  RewardedButton* button = nullptr;
  ShinyEffectForUGUI* shine = nullptr;
  {
    engine::BuildScope scope(world());
    button = Make<RewardedButton>();
    // The shine joins the object after the button does, but before any frame runs, so the button
    // can find it when it starts.
    shine = button->gameObject().AddComponent<ShinyEffectForUGUI>();
  }
  Step(0.25);  // the button starts: the first sweep step
  EXPECT_NEAR(shine->location(), 0.125f, 1e-5f);
  // Seven more frames bring the location to a full 1, which has to read as 0.
  RunSeconds(1.75, 4);  // 2 s in all
  EXPECT_NEAR(shine->location(), 0.0f, 1e-4f) << "wrapped after one sweep";
  RunSeconds(0.5, 4);
  EXPECT_NEAR(shine->location(), 0.25f, 1e-4f);
  button->SetInteractable(false);
  Step(0.25);
  // An exact zero is expected: disabling puts the shine back at its start instead of freezing it
  // where it was.
  EXPECT_EQ(shine->location(), 0.0f);
  button->SetInteractable(true);
  Step(0.25);
  EXPECT_NEAR(shine->location(), 0.125f, 1e-5f) << "restarts from the start";
}

// The widget drives a separate Button on the same object, so SetEnabled is checked on both its own
// state and that button's interactable flag.
TEST_F(ButtonsTest, UpgradeButtonShowsPriceTitleAndDisabledIcons) {
  UpgradeButton* upgrade = nullptr;
  {
    engine::BuildScope scope(world());
    GameObject* object = world().CreateObject("Upgrade", canvas);
    auto* button = object->AddComponent<engine::Button>();
    auto add = [&](const char* name) { return world().CreateObject(name, object); };
    upgrade = object->AddComponent<UpgradeButton>();
    upgrade->button = button;
    upgrade->titleText = add("Title")->AddComponent<engine::Text>();
    upgrade->currencyText = add("Price")->AddComponent<engine::Text>();
    upgrade->upgradeIconImage = add("Icon")->AddComponent<engine::Image>();
    upgrade->currencyIconImage = add("Coin")->AddComponent<engine::Image>();
    // The two icons start with different sprites, so enabling again must give each image its own
    // one back.
    upgrade->upgradeIconImage->SetSprite(normal);
    upgrade->currencyIconImage->SetSprite(selected);
    upgrade->upgradeIconDisabledSprite = disabled;
    upgrade->currencyIconDisabledSprite = disabled;
  }
  EXPECT_TRUE(upgrade->IsEnabled());
  upgrade->SetCurrency(1500);
  EXPECT_EQ(upgrade->currencyText->text(), "1500");
  // A negative price keeps its sign and is not clamped to zero.
  upgrade->SetCurrency(-25);
  EXPECT_EQ(upgrade->currencyText->text(), "-25");
  upgrade->SetTitleText("Speed");
  EXPECT_EQ(upgrade->titleText->text(), "Speed");
  upgrade->SetEnabled(false);
  EXPECT_FALSE(upgrade->IsEnabled());
  EXPECT_FALSE(upgrade->button->interactable());
  EXPECT_EQ(upgrade->upgradeIconImage->sprite(), disabled);
  EXPECT_EQ(upgrade->currencyIconImage->sprite(), disabled);
  upgrade->SetEnabled(true);
  EXPECT_TRUE(upgrade->button->interactable());
  EXPECT_EQ(upgrade->upgradeIconImage->sprite(), normal);
  EXPECT_EQ(upgrade->currencyIconImage->sprite(), selected);
}

}  // namespace
