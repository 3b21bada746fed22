#pragma once
// The game's UI pictures, drawn procedurally once and shared: white shapes that images tint
// with their colour, an icon, the emoji faces and a runner's portrait. Names:
//   "shape:circle"   a round disc
//   "shape:lamp"     a lit disc with a rim and a highlight (a light indicator)
//   "shape:rounded"  a rounded rectangle, nine-sliced so corners keep their size
//   "shape:frame"    a soft band along the edges, clear inside, nine-sliced (a screen border)
//   "shape:vignette" clear in the middle, growing opaque towards the edges (a screen tint)
//   "icon:gear"      a cog wheel
//   "emoji:happy", "emoji:sad", "portrait"
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace UI {

// The named sprite, or null for a name not listed above.
std::shared_ptr<engine::Sprite> GeneratedSprite(std::string_view name);

}  // namespace UI
