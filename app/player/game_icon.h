#pragma once
// The game's icon, drawn in code: a rounded red-to-pink tile with a white traffic light whose
// red and green lamps glow, as the recorder's end card shows it.
#include <memory>

namespace engine {
class Texture;
}

namespace app {

std::shared_ptr<engine::Texture> MakeGameIcon(int size = 256);

}  // namespace app
