// SDL events through the desktop backend into the engine's input, in an offscreen window.
#include "engine/backend/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "tests/backend/sdl/offscreen_window.h"
#include "tests/support/world_harness.h"

namespace engine {
namespace {

// Feeds hand-made SDL events to the backend and checks the touches, buttons, keys and axes the
// input system reports. Frame pushes the events onto SDL's queue, has the backend poll them and
// steps the world once, so each call is one input frame. The static helpers fill in single events.
// Touch phases build up across calls, so the order of Frame calls within a test matters.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(backend, nullptr);
    backend->Attach(harness.world());
    input = harness.world().GetSystem<InputSystem>();
    ASSERT_NE(input, nullptr);
  }
  // Pushes the events, lets the backend read them and runs one frame.
  void Frame(std::initializer_list<SDL_Event> events) {
    // Each event is copied because SDL_PushEvent takes a non-const pointer, and the list's
    // elements are const.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    backend->PollEvents();
    harness.Step();
  }
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events keep their coordinates in different members of the SDL_Event union,
    // so the type decides which are filled.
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
  // Finger positions are fractions of the window from 0 to 1, with y growing downwards.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  std::unique_ptr<SdlBackend> backend = testing::OpenOffscreenWindow();
  testing::WorldHarness harness;
  InputSystem* input = nullptr;
};

TEST_F(SdlInputTest, LeftButtonIsTouchZeroInPixelsWithYUp) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 60)});
  ASSERT_EQ(input->touchCount(), 1);
  EXPECT_EQ(input->touches()[0].fingerId, 0);
  EXPECT_EQ(input->touches()[0].phase, TouchPhase::Began);
  // SDL counts y from the top, so 60 down becomes the window's height less 60.
  EXPECT_EQ(input->touches()[0].position, Vector2(100, backend->pixelHeight() - 60));
  EXPECT_TRUE(input->GetMouseButton(0));
  Frame({Mouse(SDL_MOUSEMOTION, 120, 60)});
  EXPECT_EQ(input->touches()[0].phase, TouchPhase::Moved);
  Frame({Mouse(SDL_MOUSEBUTTONUP, 120, 60)});
  EXPECT_EQ(input->touches()[0].phase, TouchPhase::Ended);
  // A lifted touch stays listed as Ended for one frame; an empty frame then clears it.
  Frame({});
  EXPECT_EQ(input->touchCount(), 0);
}

TEST_F(SdlInputTest, FingersTakeTheLowestFreeIds) {
  Frame({Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 777, 0.1f, 0.9f)});
  ASSERT_EQ(input->touchCount(), 2);
  const Touch* first = input->FindTouch(0);
  ASSERT_NE(first, nullptr);
  // A quarter of the way down is three quarters of the way up.
  EXPECT_EQ(first->position, Vector2(0.5f * backend->pixelWidth(), 0.75f * backend->pixelHeight()));
  ASSERT_NE(input->FindTouch(1), nullptr);
  // Lifts the finger holding id 0 while the other keeps id 1, which leaves 0 as the lowest free id
  // for the next finger.
  Frame({Finger(SDL_FINGERUP, 501, 0.5f, 0.25f)});
  Frame({Finger(SDL_FINGERDOWN, 902, 0.3f, 0.3f)});
  const Touch* reused = input->FindTouch(0);
  ASSERT_NE(reused, nullptr) << "the freed id 0 is reused";
  EXPECT_EQ(reused->phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, LosingFocusLiftsWhatIsHeldAndPauses) {
  Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  ASSERT_TRUE(input->GetMouseButton(0));
  // No button-up or finger-up event is pushed, so the release has to come from the focus loss
  // itself.
  Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)});
  EXPECT_TRUE(backend->IsPaused());
  EXPECT_FALSE(input->GetMouseButton(0));
  // The lifted touches need one more frame to leave the list.
  Frame({});
  EXPECT_EQ(input->touchCount(), 0);
  Frame({Window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_FALSE(backend->IsPaused());
}

TEST_F(SdlInputTest, KeysAreMappedAndDriveTheAxes) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode engine;
  };
  // Takes both ends of the letter and digit ranges, plus function, arrow, space and modifier keys.
  // Caps Lock stands for a key with no mapping, which gives None.
  const Case cases[] = {
      {SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
      {SDLK_9, KeyCode::Alpha9},    {SDLK_F12, KeyCode::F12},       {SDLK_LEFT, KeyCode::LeftArrow},
      {SDLK_SPACE, KeyCode::Space}, {SDLK_RALT, KeyCode::RightAlt}, {SDLK_CAPSLOCK, KeyCode::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    EXPECT_EQ(SdlInput::MapKey(c.sdl), c.engine);
  }
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  Frame({key});
  EXPECT_TRUE(input->GetKeyDown(KeyCode::RightArrow));
  // The raw axis jumps to its full value in the first frame of the key press.
  EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1.0f);
}

}  // namespace
}  // namespace engine
