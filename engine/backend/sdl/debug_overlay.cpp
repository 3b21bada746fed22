/*
 * Runs a Dear ImGui window over the game's frame. Init must succeed first; until then events and
 * drawing are ignored. Events go to ImGui while the panel is shown, and Draw then builds the
 * window anew each frame from live engine values, the stored preferences and the callbacks added
 * as sections. Whether it is shown is kept in DebugPanel, not here, so other code can switch it
 * too.
 */
#include "engine/backend/sdl/debug_overlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/sdl/gl_draw_calls.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/player_prefs.h"
#include "engine/services/debug_panel.h"

namespace engine {

DebugOverlay::~DebugOverlay() {
  // Without a successful Init there is no context or backend to shut down. The backends go before
  // the context they use.
  if (!_initialised) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool DebugOverlay::Init(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("DebugOverlay::Init(): Dear ImGui could not start; the debug panel is off");
    ImGui::DestroyContext();
    return false;
  }
  _initialised = true;
  return true;
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
  if (!_initialised || !visible()) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  // ImGui sees the event first, then tells whether it wants the mouse or keyboard. Other event
  // types reach ImGui too but return false, so the game still gets them.
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                     event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
  const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
  return (mouse && io.WantCaptureMouse) || (key && io.WantCaptureKeyboard);
}

bool DebugOverlay::visible() const { return DebugPanel::visible(); }

void DebugOverlay::SetVisible(bool visible) { DebugPanel::SetVisible(visible); }

void DebugOverlay::AddSection(std::string title, std::function<void()> draw) {
  _sections.push_back({std::move(title), std::move(draw)});
}

void DebugOverlay::Draw() {
  if (!_initialised || !visible()) return;
  // Both backends prepare their input and display size before ImGui::NewFrame reads them.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Applies only the first time, so a panel the user moved or resized stays that way for the run.
  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(360, 420), ImGuiCond_FirstUseEver);
  bool open = true;
  // Begin returns false while the window is collapsed, which skips the contents; End is still
  // required, so it stands outside the if.
  if (ImGui::Begin("Debug (F1)", &open)) {
    DrawFrameSection();
    DrawPreferencesSection();
    for (const Section& section : _sections) {
      // A section's callback runs only while its header is open, so it must not do work the game
      // depends on.
      if (ImGui::CollapsingHeader(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) section.draw();
    }
  }
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // The window's close box hides the panel like F1 does.
  if (!open) SetVisible(false);
}

void DebugOverlay::DrawFrameSection() {
  if (!ImGui::CollapsingHeader("Frame", ImGuiTreeNodeFlags_DefaultOpen)) return;
  const float dt = Time::UnscaledDeltaTime();
  ImGui::Text("frame %lld", static_cast<long long>(Time::FrameCount()));
  // A delta of zero shows 0 fps instead of dividing by zero.
  ImGui::Text("frame time %.2f ms (%.0f fps)", dt * 1000.0f, dt > 0 ? 1.0f / dt : 0.0f);
  // The percentiles are in seconds: 0.0167 shows as 16.7 ms. Each call copies and partly sorts the
  // ring, which happens only while this header is open.
  ImGui::Text("frame time p50 %.1f  p95 %.1f  p99 %.1f ms (last %zu frames)",
              _frameTimes.Percentile(0.5) * 1000.0, _frameTimes.Percentile(0.95) * 1000.0,
              _frameTimes.Percentile(0.99) * 1000.0, _frameTimes.count());
  ImGui::Text("draw calls %lld", static_cast<long long>(GlDrawCalls::LastFrame()));
  ImGui::Text("time scale %.2f", Time::TimeScale());
  ImGui::Text("game time %.2f s, real %.2f s", Time::GameTime(), Time::UnscaledTime());
}

}  // namespace engine

namespace engine {

void DebugOverlay::DrawPreferencesSection() {
  if (!ImGui::CollapsingHeader("Stored preferences")) return;
  PreferenceStore& store = PlayerPrefs::Store();
  std::vector<std::string> keys = store.Keys();
  // Sorted so that the rows keep their places from frame to frame.
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) {
    const PreferenceValue* value = store.Find(key);
    if (!value) continue;
    if (const auto* i = std::get_if<int32_t>(value)) {
      ImGui::Text("%s = %d", key.c_str(), *i);
    } else if (const auto* f = std::get_if<float>(value)) {
      ImGui::Text("%s = %g", key.c_str(), static_cast<double>(*f));
    } else {
      // What is neither int32_t nor float must be a string; std::get throws for any other type, so
      // a new value type needs its own branch above.
      ImGui::Text("%s = \"%s\"", key.c_str(), std::get<std::string>(*value).c_str());
    }
  }
  if (keys.empty()) ImGui::TextDisabled("(none)");
  // The rows above are already drawn from the key list taken earlier, so the panel shows the
  // emptied store from the next frame on.
  if (ImGui::Button("Reset all preferences")) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
  }
  // Passed through "%s" so that a percent sign in the path is not read as a format.
  ImGui::TextDisabled("%s", store.IsInMemory() ? "in memory" : store.file().string().c_str());
}

}  // namespace engine
