#pragma once
// Turns SDL's mouse, touch and key events into the engine's raw input feed: positions in
// drawable pixels with y up, the left button also as touch 0 (the engine's mapping), real
// fingers as the lowest free touch ids. Losing focus lifts everything held, so nothing sticks.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/input/key_code.h"
#include "engine/math/vector.h"

namespace engine {

class InputSystem;

class SdlInput {
 public:
  void Attach(InputSystem* input, SDL_Window* window);
  // Feeds one event; the caller has already given the debug panel its chance.
  void Handle(const SDL_Event& event);
  // Lifts every held button and finger (focus lost, panel opened).
  void ReleaseAll();

  // The engine key of an SDL key; KeyCode::None for keys the engine does not report.
  static KeyCode MapKey(SDL_Keycode key);

 private:
  Vector2 WindowToPixels(float x, float y) const;
  Vector2 FingerToPixels(float x, float y) const;
  int32_t FingerId(SDL_FingerID finger, bool create);
  void ReleaseFinger(SDL_FingerID finger);

  InputSystem* _input = nullptr;
  SDL_Window* _window = nullptr;
  uint8_t _buttonsHeld = 0;  // bit per engine mouse button
  Vector2 _mouse{0.0f};
  std::vector<SDL_FingerID> _fingers;  // index = engine touch id; 0 = free slot
  std::vector<bool> _fingerUsed;
};

}  // namespace engine
