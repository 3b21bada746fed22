#pragma once
// The game's icon, drawn in code: a rounded red-to-pink tile with a white traffic light whose
// red and green lamps glow, as the recorder's end card shows it.
#include <memory>

namespace engine {
class Texture;
struct RgbaImage;
}  // namespace engine

namespace app {

std::shared_ptr<engine::Texture> MakeGameIcon(int size = 256);
// The same icon as an image with rows top to bottom, as a PNG file stores it (the desktop
// entry's icon is this picture).
engine::RgbaImage GameIconImage(int size = 256);

}  // namespace app
