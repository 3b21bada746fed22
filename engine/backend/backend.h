#pragma once
// What the frame driver needs from a platform: its events, its clock, and a place to show
// frames. The null backend runs headless; the SDL one opens a window with OpenGL.
#include <string>

namespace engine {

class World;

class Backend {
 public:
  virtual ~Backend() = default;

  // Installs the platform's pieces into the world (screen, drawing); called once before the
  // first frame.
  virtual void Attach(World& world) = 0;
  // Handles pending platform events; false once the user asked to quit.
  virtual bool PollEvents() = 0;
  // Blocks until an event arrives or the timeout passes (while paused).
  virtual void WaitEvents(double timeoutSeconds) = 0;
  // True while no frame should run (window minimised or without focus).
  virtual bool IsPaused() const = 0;
  // Monotonic seconds of the platform clock, for measured frame deltas and pacing.
  virtual double Now() const = 0;
  virtual void Sleep(double seconds) = 0;
  // True when presenting a frame waits for the display's refresh (vsync on a real display), so
  // the frames need no other pace while no target frame rate is set.
  virtual bool PresentWaitsForDisplay() const { return false; }
  // Shows the frame drawn during the world's render phase.
  virtual void Present() = 0;
  // Writes the last presented frame as PNG; false (with a logged reason) when there is none.
  virtual bool SaveScreenshot(const std::string& path) = 0;
};

}  // namespace engine
