#pragma once
// Registers the builders of the five panel templates.

namespace Game {

void RegisterPanelTemplates();

}  // namespace Game
