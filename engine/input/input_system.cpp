/*
 * Collects raw events in a queue and turns them into one fixed state per frame. BeginFrame clears
 * the one-frame flags, lets the sources add their events, then applies last frame's leftovers
 * followed by the queue. An event that would hide an earlier change of the same finger, button or
 * key is carried to the next frame, and later events of that finger, button or key wait behind it.
 * FinishTouches then publishes the touch list that readers see.
 */
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_source.h"

namespace engine {

// The reserved sizes only save early reallocations; they are not limits.
InputSystem::InputSystem(World& world) : _world(world) {
  _queue.reserve(64);
  _carry.reserve(16);
  _work.reserve(64);
  _tracks.reserve(10);
  _touches.reserve(10);
  _blockedFingers.reserve(10);
}

InputSystem* InputSystem::Current() {
  World* world = World::Current();
  return world ? world->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::TouchDown(int32_t fingerId, Vector2 position) { Push(Kind::TouchDown, fingerId, position); }
void InputSystem::TouchMove(int32_t fingerId, Vector2 position) { Push(Kind::TouchMove, fingerId, position); }
void InputSystem::TouchUp(int32_t fingerId, Vector2 position) { Push(Kind::TouchUp, fingerId, position); }
void InputSystem::TouchCancel(int32_t fingerId) { Push(Kind::TouchCancel, fingerId, {}); }

void InputSystem::MouseMove(Vector2 position) {
  // Remembered at push time because button events arrive without a position. The position readers
  // see changes only when the queued event is applied.
  _rawMousePosition = position;
  Push(Kind::MouseMove, 0, position);
  if (_mouseAsTouch && _rawLeftHeld) TouchMove(0, position);
}

void InputSystem::MouseButtonDown(int button) {
  // Dropping bad buttons here lets the frame code index the button bits without another check.
  if (button < 0 || button >= kMouseButtonCount) return;
  Push(Kind::MouseDown, button, _rawMousePosition);
  // Only the left button doubles as a touch, and a repeated press must not start the touch again.
  if (button != 0 || _rawLeftHeld) return;
  _rawLeftHeld = true;
  if (_mouseAsTouch) TouchDown(0, _rawMousePosition);
}

void InputSystem::MouseButtonUp(int button) {
  if (button < 0 || button >= kMouseButtonCount) return;
  Push(Kind::MouseUp, button, _rawMousePosition);
  if (button != 0 || !_rawLeftHeld) return;
  _rawLeftHeld = false;
  if (_mouseAsTouch) TouchUp(0, _rawMousePosition);
}

void InputSystem::KeyDown(KeyCode key) { Push(Kind::KeyDown, static_cast<int32_t>(key), {}); }
void InputSystem::KeyUp(KeyCode key) { Push(Kind::KeyUp, static_cast<int32_t>(key), {}); }

void InputSystem::AddSource(InputSource* source) {
  // A source is listed once at most, so it is not fed twice in a frame.
  if (source && std::find(_sources.begin(), _sources.end(), source) == _sources.end())
    _sources.push_back(source);
}
void InputSystem::RemoveSource(InputSource* source) { std::erase(_sources, source); }

const Touch* InputSystem::FindTouch(int32_t fingerId) const {
  for (const Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputSystem::GetMouseButton(int button) const {
  return button >= 0 && button < kMouseButtonCount && _mouseHeld.test(static_cast<size_t>(button));
}
bool InputSystem::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtonCount && _mouseDown.test(static_cast<size_t>(button));
}
bool InputSystem::GetMouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtonCount && _mouseUp.test(static_cast<size_t>(button));
}

float InputSystem::GetAxisRaw(std::string_view axis) const {
  // Either key of a pair counts once: Right and D together give 1, Right and Left together give 0.
  auto held = [this](KeyCode a, KeyCode b) { return GetKey(a) || GetKey(b) ? 1.0f : 0.0f; };
  if (axis == "Horizontal")
    return held(KeyCode::RightArrow, KeyCode::D) - held(KeyCode::LeftArrow, KeyCode::A);
  if (axis == "Vertical") return held(KeyCode::UpArrow, KeyCode::W) - held(KeyCode::DownArrow, KeyCode::S);
  // Names already reported are remembered, so a query repeated every frame does not flood the log.
  if (std::find(_reportedAxes.begin(), _reportedAxes.end(), axis) == _reportedAxes.end()) {
    _reportedAxes.emplace_back(axis);
    Log::Error("Input::GetAxisRaw(): unknown axis \"{}\"", axis);
  }
  return 0.0f;
}

void InputSystem::BeginFrame() {
  StartFrame();
  for (InputSource* source : _sources)
    source->Feed(*this, _world.clock().frameCount(), _world.clock().unscaledTime());
  // Events carried over from the last frame come first, in their original order.
  _work.clear();
  _work.insert(_work.end(), _carry.begin(), _carry.end());
  _work.insert(_work.end(), _queue.begin(), _queue.end());
  // Emptied before the loop, which fills it again with the events that must wait for the next
  // frame.
  _carry.clear();
  _queue.clear();
  for (const RawEvent& e : _work) {
    // The block check comes first so that no event overtakes an earlier one of the same key. Down,
    // up, down in one frame: the first down applies, the up is refused and the second down waits
    // behind it. The next frame shows the up, the one after that the second down.
    if (IsBlocked(e) || !Apply(e)) {
      Block(e);
      _carry.push_back(e);
    }
  }
  FinishTouches();
}

void InputSystem::StartFrame() {
  // A finished touch stays listed for the frame in which it ended and is dropped here, before a
  // waiting press of the same finger is tried again.
  std::erase_if(_tracks, [](const Track& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
  });
  for (Track& t : _tracks) {
    // The starting point from which FinishTouches measures this frame's movement.
    t.frameStart = t.touch.position;
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = Vector2(0.0f);
    t.beganNow = false;
  }
  // Only the changes are cleared; the held bits carry on from frame to frame.
  _keyDown.reset();
  _keyUp.reset();
  _mouseDown.reset();
  _mouseUp.reset();
  _blockedFingers.clear();
  _blockedKeys.reset();
  _blockedButtons.reset();
}

bool InputSystem::IsBlocked(const RawEvent& e) const {
  switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
    case Kind::TouchCancel:
      return std::find(_blockedFingers.begin(), _blockedFingers.end(), e.id) != _blockedFingers.end();
    case Kind::MouseDown:
    case Kind::MouseUp: return _blockedButtons.test(static_cast<size_t>(e.id));
    case Kind::KeyDown:
    case Kind::KeyUp: return _blockedKeys.test(static_cast<size_t>(e.id));
    // Moves never wait, because Apply always accepts them.
    case Kind::MouseMove: return false;
  }
  return false;
}

void InputSystem::Block(const RawEvent& e) {
  switch (e.kind) {
    case Kind::MouseDown:
    case Kind::MouseUp: _blockedButtons.set(static_cast<size_t>(e.id)); break;
    case Kind::KeyDown:
    case Kind::KeyUp: _blockedKeys.set(static_cast<size_t>(e.id)); break;
    case Kind::MouseMove: break;
    default:
      if (std::find(_blockedFingers.begin(), _blockedFingers.end(), e.id) == _blockedFingers.end())
        _blockedFingers.push_back(e.id);
  }
}

// True means the event is used up, even if it changed nothing. False means no state was touched,
// so the same event can be applied again next frame.
bool InputSystem::Apply(const RawEvent& e) {
  switch (e.kind) {
    case Kind::MouseMove: _mousePosition = e.position; return true;
    case Kind::MouseDown:
    case Kind::MouseUp:
      return ApplyPress(_mouseHeld, _mouseDown, _mouseUp, static_cast<size_t>(e.id),
                        e.kind == Kind::MouseDown);
    case Kind::KeyDown:
    case Kind::KeyUp:
      if (e.id <= 0 || e.id >= kKeyCodeCount) return true;  // None or out of range: dropped
      return ApplyPress(_keyHeld, _keyDown, _keyUp, static_cast<size_t>(e.id), e.kind == Kind::KeyDown);
    default: return ApplyTouch(e);
  }
}

bool InputSystem::ApplyPress(std::bitset<kKeyCodeCount>& held, std::bitset<kKeyCodeCount>& down,
                             std::bitset<kKeyCodeCount>& up, size_t index, bool press) {
  if (press == held.test(index)) return true;                   // repeated press or release without press
  // The new state differs from the held one here, so an earlier change in this frame must have
  // been the opposite one, and its bit tells.
  if (press ? up.test(index) : down.test(index)) return false;  // second change in one frame
  held.set(index, press);
  (press ? down : up).set(index);
  return true;
}

InputSystem::Track* InputSystem::FindTrack(int32_t fingerId) {
  for (Track& t : _tracks)
    if (t.touch.fingerId == fingerId) return &t;
  return nullptr;
}

bool InputSystem::ApplyTouch(const RawEvent& e) {
  Track* track = FindTrack(e.id);
  const bool ended =
      track && (track->touch.phase == TouchPhase::Ended || track->touch.phase == TouchPhase::Canceled);
  switch (e.kind) {
    case Kind::TouchDown:
      // The ended touch still has to be seen in this frame, so the new press waits until
      // StartFrame has removed it.
      if (ended) return false;  // lifted and pressed again within one frame
      if (track) {
        track->touch.position = e.position;  // a repeated press reads as a move
        return true;
      }
      _tracks.push_back({Touch{e.id, e.position, Vector2(0.0f), TouchPhase::Began}, e.position, true});
      return true;
    case Kind::TouchMove:
      // A move of a finger that is not down is used up without effect.
      if (track && !ended) track->touch.position = e.position;
      return true;
    default:  // up or cancel
      if (!track || ended) return true;
      if (track->beganNow) return false;  // the press shows in this frame, the release in the next
      track->touch.phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      // A cancel carries no position of its own, so the touch keeps its last one.
      if (e.kind == Kind::TouchUp) track->touch.position = e.position;
      return true;
  }
}

void InputSystem::FinishTouches() {
  _touches.clear();
  for (Track& t : _tracks) {
    // A new touch stays Began with no delta even if it moved since: pressed at (10, 10) and moved
    // to (14, 10) in one frame, it shows at (14, 10) with delta 0.
    if (!t.beganNow) {
      t.touch.deltaPosition = t.touch.position - t.frameStart;
      // Only a stationary touch turns into a moved one; an ended touch keeps its phase but still
      // gets the delta of its last step.
      if (t.touch.phase == TouchPhase::Stationary && t.touch.deltaPosition != Vector2(0.0f))
        t.touch.phase = TouchPhase::Moved;
    }
    _touches.push_back(t.touch);
  }
}

}  // namespace engine
