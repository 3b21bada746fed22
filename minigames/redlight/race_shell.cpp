#include "minigames/redlight/race_shell.h"

#include "engine/core/world_local.h"
#include "minigames/redlight/game_shell_link.h"

namespace MiniGames::RedLight::Scripts {
namespace {
RaceShell*& Installed() {
  static engine::WorldLocal<RaceShell*> slot;  // each world has its own
  return slot.Get();
}
}  // namespace

RaceShell* RaceShell::Current() {
  static engine::WorldLocal<GameShellLink> link;  // the game's own shell when none is installed
  RaceShell* installed = Installed();
  return installed ? installed : &link.Get();
}
void RaceShell::Install(RaceShell* shell) { Installed() = shell; }

}  // namespace MiniGames::RedLight::Scripts
