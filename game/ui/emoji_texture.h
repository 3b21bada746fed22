#pragma once
// Emoji faces drawn procedurally into textures: a yellow face with eyes and a smile or a frown.
#include <memory>

namespace engine {
class Texture;
}

namespace UI {

enum class EmojiMood { Happy, Sad };

// A size x size face (row 0 at the bottom, transparent outside the face).
std::shared_ptr<engine::Texture> MakeEmojiTexture(EmojiMood mood, int size = 256);

}  // namespace UI
