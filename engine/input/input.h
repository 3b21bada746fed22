#pragma once
// Static access to the current world's input state (see InputSystem). Without a world or an
// input system every query reads as "nothing pressed".
#include <string_view>

#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class Input {
 public:
  static int touchCount();
  // The i-th touch of this frame; an index out of range logs an error and gives an empty touch.
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Mouse position in screen pixels, y up, z 0.
  static Vector3 mousePosition();
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static float GetAxisRaw(std::string_view axis);
};

}  // namespace engine
