#include "minigames/redlight/race_shell.h"

#include "engine/core/access_points.h"
#include "minigames/redlight/game_shell_link.h"

namespace MiniGames::RedLight::Scripts {
namespace {
RaceShell* g_shell = nullptr;
}

RaceShell* RaceShell::Current() {
  static GameShellLink link;  // the game's own shell when nothing else is installed
  return g_shell ? g_shell : &link;
}
void RaceShell::Install(RaceShell* shell) { g_shell = shell; }
void RaceShell::RegisterAccessPoints() {
  engine::AccessPoints::Register("RedLight.RaceShell", [] { g_shell = nullptr; });
}

}  // namespace MiniGames::RedLight::Scripts
