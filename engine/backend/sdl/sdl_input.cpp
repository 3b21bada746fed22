/*
 * Translates SDL mouse, touch and key events into calls on an InputSystem, giving positions in
 * drawable pixels measured from the bottom left. Attach has to come first, because Handle and
 * ReleaseAll do nothing without an input system. Handle records which buttons and finger slots are
 * down, and ReleaseAll lifts them from the same records. The real release that arrives later then
 * finds nothing held and is dropped.
 */
#include "engine/backend/sdl/sdl_input.h"

#include "engine/input/input_system.h"

namespace engine {
namespace {

// SDL numbers the buttons left 1, middle 2, right 3, so subtracting one would swap right and
// middle. Other buttons give -1, which Handle skips.
int MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

void SdlInput::Attach(InputSystem* input, SDL_Window* window) {
  _input = input;
  _window = window;
  if (_input) _input->SetMouseAsTouch(true);
}

// Letters, digits and F1 to F12 map by their distance from the first of their run, so those
// KeyCode runs must stay consecutive: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2.
KeyCode SdlInput::MapKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// Scales window points to drawable pixels and flips y. In a 540x960 window with a 1080x1920
// drawable, (100, 200) becomes (200, (960 - 200) * 2) = (200, 1520).
Vector2 SdlInput::WindowToPixels(float x, float y) const {
  int w = 1, h = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(_window, &w, &h);
  SDL_GL_GetDrawableSize(_window, &pw, &ph);
  const float sx = w > 0 ? static_cast<float>(pw) / w : 1.0f, sy = h > 0 ? static_cast<float>(ph) / h : 1.0f;
  return {x * sx, (static_cast<float>(h) - y) * sy};
}

Vector2 SdlInput::FingerToPixels(float x, float y) const {
  int pw = 1, ph = 1;
  SDL_GL_GetDrawableSize(_window, &pw, &ph);
  return {x * pw, (1.0f - y) * ph};
}

// Held fingers are searched first, so a finger keeps its id while lower slots come free. With ids
// 0 and 1 held, lifting 0 lets the next new finger take 0 while the other stays 1.
int32_t SdlInput::FingerId(SDL_FingerID finger, bool create) {
  for (size_t i = 0; i < _fingers.size(); ++i)
    if (_fingerUsed[i] && _fingers[i] == finger) return static_cast<int32_t>(i);
  if (!create) return -1;
  for (size_t i = 0; i < _fingers.size(); ++i) {
    if (!_fingerUsed[i]) {
      _fingers[i] = finger;
      _fingerUsed[i] = true;
      return static_cast<int32_t>(i);
    }
  }
  _fingers.push_back(finger);
  _fingerUsed.push_back(true);
  return static_cast<int32_t>(_fingers.size() - 1);
}

void SdlInput::ReleaseFinger(SDL_FingerID finger) {
  const int32_t id = FingerId(finger, false);
  // The slot is marked free but not erased, which would shift the ids of the fingers after it.
  if (id >= 0) _fingerUsed[id] = false;
}

void SdlInput::Handle(const SDL_Event& event) {
  if (!_input) return;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      _mouse = WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      _input->MouseMove(_mouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MapButton(event.button.button);
      if (button < 0) break;
      _mouse = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // The pointer moves first, so the button call that follows happens at the event's own
      // position.
      _input->MouseMove(_mouse);
      const uint8_t bit = static_cast<uint8_t>(1u << button);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        _buttonsHeld |= bit;
        _input->MouseButtonDown(button);
      } else if (_buttonsHeld & bit) {
        _buttonsHeld &= static_cast<uint8_t>(~bit);
        _input->MouseButtonUp(button);
      }
      break;
    }
    case SDL_FINGERDOWN:
      _input->TouchDown(FingerId(event.tfinger.fingerId, true),
                        FingerToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (const int32_t id = FingerId(event.tfinger.fingerId, false); id >= 0)
        _input->TouchMove(id, FingerToPixels(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      // Looked up without creating a slot, so the lift of a finger that ReleaseAll already
      // cancelled is ignored.
      if (const int32_t id = FingerId(event.tfinger.fingerId, false); id >= 0) {
        _input->TouchUp(id, FingerToPixels(event.tfinger.x, event.tfinger.y));
        ReleaseFinger(event.tfinger.fingerId);
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) break;
      const KeyCode key = MapKey(event.key.keysym.sym);
      if (key == KeyCode::None) break;
      if (event.type == SDL_KEYDOWN) {
        _input->KeyDown(key);
      } else {
        _input->KeyUp(key);
      }
      break;
    }
    default: break;
  }
}

void SdlInput::ReleaseAll() {
  if (!_input) return;
  for (int button = 0; button < 3; ++button) {
    if (_buttonsHeld & (1u << button)) _input->MouseButtonUp(button);
  }
  _buttonsHeld = 0;
  for (size_t i = 0; i < _fingers.size(); ++i) {
    // Touches end as cancelled, not as lifted, while the mouse buttons above get an ordinary
    // release.
    if (_fingerUsed[i]) _input->TouchCancel(static_cast<int32_t>(i));
    _fingerUsed[i] = false;
  }
}

}  // namespace engine
