#pragma once
// Installs the engine's standard subsystems (routines, tweens, input, ...) into a new world, in
// the order they run within each phase of the frame.

namespace engine {

class World;

void InstallStandardSystems(World& world);

}  // namespace engine
