#pragma once
// Registers the widget library's UI shaders with the engine's UI shader library, so the desktop
// renderer draws the materials that name them. Call once at start-up (again is harmless).
namespace Orvane::UI::Widgets {

void RegisterWidgetShaders();

}  // namespace Orvane::UI::Widgets
