// The Red Light executable.
#include <fmt/format.h>
#include <unistd.h>

#include <iostream>
#include <string_view>

#include "app/player/gallery_session.h"
#include "app/player/game_session.h"
#include "app/player/outbox_command.h"
#include "app/player/player.h"
#include "app/player/player_options.h"
#include "app/player/replay_command.h"
#include "app/simulate/simulate_command.h"

// A first argument naming a subcommand hands over the rest, shifted by one so that the
// subcommand's name sits in argv[0]. Anything else is read as player options.
int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "outbox")
    return app::RunOutboxCommand(argc - 1, argv + 1, std::cout, std::cerr);
  if (argc >= 2 && std::string_view(argv[1]) == "replay")
    return app::RunReplayCommand(argc - 1, argv + 1, std::cout, std::cerr);
  if (argc >= 2 && std::string_view(argv[1]) == "simulate")
    return app::RunSimulateCommand(argc - 1, argv + 1, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
  app::PlayerOptions options;
  // A returned code ends the program even when it is 0; an empty result means carry on.
  if (auto code = app::ParsePlayerOptions(argc, argv, options)) return *code;
  app::Player player(options);
  if (auto code = player.Start()) return *code;
  if (options.scene == "Gallery") {
    app::GallerySession gallery(player);
    gallery.Load();
    return player.Run();
  }
  // Declared after the player it refers to, so it is destroyed first.
  app::GameSession game(player);
  if (!game.Load()) return 1;
  // The code is held back so the summary can be printed once the run has ended.
  const int code = player.Run();
  if (options.headless) fmt::print("{}\n", game.Summary());
  return code;
}
