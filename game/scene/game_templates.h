#pragma once
// The builders of the game's authored templates: the main scene ("MainScene"), its five panels
// and the stand-in level. App and tests call RegisterGameTemplates before building a scene.

namespace engine {
class World;
}

namespace Game {

void RegisterGameTemplates();

// Loads the main scene: every object is created before any of them starts. False (logged) when
// the scene resource cannot be built.
bool LoadMainScene(engine::World& world, const char* resourceName = "Scenes/Main");

}  // namespace Game
