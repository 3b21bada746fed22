// Writes the game's icon as a PNG: `redlight_paint_icon FILE [SIZE]` (SIZE 16 to 1024, default
// 256). packaging/redlight.png is its output at 256.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/player/game_icon.h"
#include "engine/backend/sdl/png_file.h"

// Exits with 2 for wrong arguments, before anything is drawn or written, with 1 when the image
// cannot be written and with 0 on success.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: redlight_paint_icon FILE.png [SIZE]\n");
    return 2;
  }
  int size = 256;
  if (argc == 3) {
    const std::string_view text(argv[2]);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    // The number must use up the whole text: for "64px" parsing stops at "p", so it is refused
    // although 64 is in range.
    if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
      std::fprintf(stderr, "redlight_paint_icon: SIZE must be a whole number from 16 to 1024, not %s\n",
                   argv[2]);
      return 2;
    }
  }
  if (!engine::WritePng(argv[1], app::GameIconImage(size))) {
    std::fprintf(stderr, "redlight_paint_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
