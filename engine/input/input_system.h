#pragma once
// The per-frame input state and the raw feed behind it. A backend (or a script) pushes raw
// events at any time; BeginFrame turns the events queued since the last frame into this frame's
// touch list, mouse buttons and keys, so every reader sees the same state for the whole frame.
//
// A press and a release of the same finger, button or key that arrive within one frame are
// reported over two frames (began, then ended), so a quick tap is never lost.
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace engine {

class InputSource;
class World;

class InputSystem : public WorldSystem {
 public:
  static constexpr int kMouseButtonCount = 3;

  explicit InputSystem(World& world);
  // The current world's input system, or null.
  static InputSystem* Current();

  // Raw feed. Positions are screen pixels with y up.
  void TouchDown(int32_t fingerId, Vector2 position);
  void TouchMove(int32_t fingerId, Vector2 position);
  void TouchUp(int32_t fingerId, Vector2 position);
  void TouchCancel(int32_t fingerId);
  void MouseMove(Vector2 position);
  void MouseButtonDown(int button);  // 0 left, 1 right, 2 middle
  void MouseButtonUp(int button);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // While on, the left mouse button is also reported as touch 0: press -> began, held still ->
  // stationary, moved -> moved, release -> ended. The desktop backend turns it on.
  void SetMouseAsTouch(bool on) { _mouseAsTouch = on; }
  bool mouseAsTouch() const { return _mouseAsTouch; }
  // Sources are asked for their events at the start of every frame; the caller keeps them alive.
  void AddSource(InputSource* source);
  void RemoveSource(InputSource* source);

  // State of the current frame.
  const std::vector<Touch>& touches() const { return _touches; }
  int touchCount() const { return static_cast<int>(_touches.size()); }
  // The touch of this finger in this frame, or null.
  const Touch* FindTouch(int32_t fingerId) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const { return _mousePosition; }
  bool GetKey(KeyCode key) const { return _keyHeld.test(Index(key)); }
  bool GetKeyDown(KeyCode key) const { return _keyDown.test(Index(key)); }
  bool GetKeyUp(KeyCode key) const { return _keyUp.test(Index(key)); }
  bool anyKey() const { return _keyHeld.any() || _mouseHeld.any(); }
  // -1, 0 or 1: "Horizontal" from the left/right arrows and A/D, "Vertical" from the up/down
  // arrows and W/S. Another name logs an error once and reads 0.
  float GetAxisRaw(std::string_view axis) const;

  void BeginFrame() override;

 private:
  enum class Kind : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp
  };
  struct RawEvent {
    Kind kind;
    int32_t id;  // finger, button or key
    Vector2 position;
  };
  struct Track {
    Touch touch;
    Vector2 frameStart;
    bool beganNow = false;
  };

  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  void Push(Kind kind, int32_t id, Vector2 position) { _queue.push_back({kind, id, position}); }
  void StartFrame();
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const RawEvent& e);
  bool ApplyTouch(const RawEvent& e);
  bool ApplyPress(std::bitset<kKeyCodeCount>& held, std::bitset<kKeyCodeCount>& down,
                  std::bitset<kKeyCodeCount>& up, size_t index, bool press);
  Track* FindTrack(int32_t fingerId);
  bool IsBlocked(const RawEvent& e) const;
  void Block(const RawEvent& e);
  void FinishTouches();

  World& _world;
  std::vector<InputSource*> _sources;
  std::vector<RawEvent> _queue, _carry, _work;
  std::vector<Track> _tracks;
  std::vector<Touch> _touches;
  std::vector<int32_t> _blockedFingers;
  std::bitset<kKeyCodeCount> _blockedKeys, _blockedButtons;
  std::bitset<kKeyCodeCount> _keyHeld, _keyDown, _keyUp;
  std::bitset<kKeyCodeCount> _mouseHeld, _mouseDown, _mouseUp;  // first kMouseButtonCount used
  Vector2 _mousePosition{0.0f};
  Vector2 _rawMousePosition{0.0f};
  bool _rawLeftHeld = false;
  bool _mouseAsTouch = false;
  mutable std::vector<std::string> _reportedAxes;
};

}  // namespace engine
