#pragma once
// The in-game debug panel drawn with Dear ImGui over the frame. Its visibility is the engine's
// DebugPanel service, whose change event the game turns into a stopped game clock.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/frame_time_stats.h"

namespace engine {

class DebugOverlay {
 public:
  DebugOverlay() = default;
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // Needs the window's current GL context. False (logged) when ImGui cannot start.
  bool Init(SDL_Window* window, SDL_GLContext context);
  // Gives ImGui the event while the panel is shown; true when ImGui takes it from the game.
  bool ProcessEvent(const SDL_Event& event);

  bool visible() const;
  void SetVisible(bool visible);
  void Toggle() { SetVisible(!visible()); }

  // A collapsible section drawn in the panel, after the built-in frame section, in the order
  // added (game state, stored preferences, the SDK's status...).
  void AddSection(std::string title, std::function<void()> draw);

  // Builds and renders the panel into the current framebuffer when visible.
  void Draw();
  // Every presented frame's time, shown or not, for the panel's percentiles.
  void RecordFrame(double seconds) { _frameTimes.Add(seconds); }

 private:
  struct Section {
    std::string title;
    std::function<void()> draw;
  };
  void DrawFrameSection();
  void DrawPreferencesSection();

  bool _initialised = false;
  FrameTimeStats _frameTimes;
  std::vector<Section> _sections;
};

}  // namespace engine
